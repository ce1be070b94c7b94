#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Font files opened for this run: their faces join the application's fonts.
// A second build of a family, one that is installed or one whose style was
// already opened from another file, is renamed "Family (file name)" so that
// it draws its own glyphs; other styles of a family opened from files join it.
namespace FontFiles {

struct Opened {
    // The families the file added, the first face's family first; empty
    // when it did not open.
    QStringList families;
    // What the error box says when it did not open.
    QString error;
};

// Whether the name ends like a font file's (.ttf, .otf, .ttc, .otc, .woff, .woff2).
bool hasFontFileName(const QString &path);

Opened open(const QString &path);

// "Family (file name)", or "Family (file name #2)" and so on when that is
// taken too; taken holds case-folded names. Commas become semicolons.
QString uniqueFamily(const QString &family, const QString &fileName, const QSet<QString> &taken);

} // namespace FontFiles
