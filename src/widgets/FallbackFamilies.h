#pragma once

#include <QFont>
#include <QList>

// Qt draws a character its face lacks in a family from a list it builds once per face,
// style and script: fontconfig's families in order of fitness, each looked up among all
// installed families one after the other. At thousands of installed families that is
// millions of name comparisons, a second and more on the main thread. prepare() builds the
// same list with one index of the installed names and leaves it in Qt's own cache, where
// Qt looks first, so the layout that needs it finds it ready.
namespace FallbackFamilies {

// Builds the lists that drawing these characters in font will ask for: one for each
// script they belong to. Does nothing for a font that never falls back, for lists Qt
// has already, or when the running Qt is not the one this was built with (its cache's
// layout is Qt's own), in which case Qt builds them itself as before.
void prepare(const QFont &font, const QList<char32_t> &missing);

// The same for the characters of text that font's own face lacks.
void prepareFor(const QFont &font, QStringView text);

// The list Qt falls back through for font's face in script, as Qt's cache holds it once
// prepared or used; empty when it holds none.
QStringList cached(const QFont &font, QChar::Script script);

// How many lists prepare() has built in this process: each saved Qt from building it.
int built();

// Forgets the list for font's face in script, so that the next use builds it anew.
void forget(const QFont &font, QChar::Script script);

} // namespace FallbackFamilies
