#pragma once

#include <QString>
#include <span>

// The ready-made samples a pane's context menu inserts: scripts' pangrams and lines,
// alphabets, figures, test words and kerning pairs. Names are translated in the
// "SampleTexts" context; the texts themselves never are.
struct SampleText {
    const char *name; // untranslated
    const char *text; // UTF-8, one line
    QString title() const;
    QString value() const { return QString::fromUtf8(text); }
};

std::span<const SampleText> sampleTexts();
