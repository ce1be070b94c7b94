#pragma once

#include <QByteArrayList>
#include <QObject>
#include <QStringList>

class QDropEvent;
class QMimeData;
class QUrl;
class TfrmMain;

// Font files opened into the panes: from the command line, or dropped on a
// pane. The files that do not open at once get one error box, once the
// window runs, and a warning each in the log.
namespace PaneFontFiles {

// A path is the system's bytes (as argv and the file system have it, or
// QFile::encodeName of a path held as text), so that a file whose name is
// not valid UTF-8 opens too; messages show such a name with replacement
// characters.

// Opens the files; the first, second and third family that they bring, in
// the order of the files, is chosen in pane 1, 2 and 3.
void openIntoPanes(TfrmMain &window, const QByteArrayList &paths);
void openIntoPanes(TfrmMain &window, const QStringList &paths);

// Opens the files; the first family of the first file that opened is chosen
// in the pane (1 to 3).
void openIntoPane(TfrmMain &window, int pane, const QByteArrayList &paths);
void openIntoPane(TfrmMain &window, int pane, const QStringList &paths);

// Opening that takes this long (500 ms) with many files still to open goes on from the
// message loop, with a progress dialog; the panes take their faces once it is done.
int progressAfter();
void setProgressAfter(int msecs);

// The local files of a drop when at least one of them is named as a font
// file is; empty for any other drop.
QByteArrayList droppedFontFiles(const QMimeData *mime);

// The path of a file: URL, percent-decoded to the bytes it stands for.
QByteArray localPath(const QUrl &url);

} // namespace PaneFontFiles

// Takes drops of font files on each pane, its toolbar and sample included;
// every other drop goes where it went before.
class PaneFontDrops : public QObject {
    Q_OBJECT

public:
    explicit PaneFontDrops(TfrmMain *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void acceptAsCopy(QDropEvent *drop);
    int paneOf(QObject *watched) const;

    TfrmMain *m_window;
    // Whether the drag now over a pane brings font files.
    bool m_fontDrag = false;
};
