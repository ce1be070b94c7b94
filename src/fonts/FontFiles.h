#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Font files opened for this run: their faces join the application's fonts.
// A second build of a family, one that is installed or one whose style was
// already opened from another file, is renamed "Family (file name)", or
// "Family (folder/file name)" and so on where file names are equal, so that it
// draws its own glyphs; other styles of a family opened from files join it.
// A file opened again, by any path or as a copy, is the one already open; a file
// rebuilt in place since (other bytes at the same path) is a new build.
namespace FontFiles {

struct Opened {
    // The families the file added, the first face's family first; empty
    // when it did not open.
    QStringList families;
    // Why it did not open: in English for the log, and in the user's
    // language for the error box.
    QString error;
    QString shownError;
};

// A face opened from a file in this run, as it was given to Qt.
struct OpenedFace {
    QByteArray path;
    // The font's bytes as sfnt (a web font unpacked, a second build renamed).
    QByteArray data;
    unsigned index = 0;
};

// While one exists, the files opened tell of the changed fonts (fontDatabaseChanged)
// once, when the last batch ends, instead of once each.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;
};

// The faces opened under the family (ignoring case), in the order they were opened.
QList<OpenedFace> openedFaces(const QString &family);

// Whether the name ends like a font file's (.ttf, .otf, .ttc, .otc, .woff, .woff2).
bool hasFontFileName(const QString &path);

// The path is the system's bytes, which need not be valid UTF-8: the file
// opens by them, and its messages and family names show the file name with
// a replacement character for each byte that is not.
Opened open(const QByteArray &path);
Opened open(const QString &path);

// The shortest end of the path, in whole parts, that no other path ends with.
QString tellingPart(const QByteArray &path, const QByteArrayList &others);

// The name an opened family is listed under now: an earlier second build whose
// name a later file made ambiguous is listed under a longer one.
QString listedName(const QString &family);

// The file name of a path as it is shown: its last part, decoded.
QString shownFileName(const QByteArray &path);

// "Family (file name)", or "Family (file name #2)" and so on when that is
// taken too; taken holds case-folded names. Commas become semicolons.
QString uniqueFamily(const QString &family, const QString &fileName, const QSet<QString> &taken);

} // namespace FontFiles
