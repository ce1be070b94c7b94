#include "PaneFontFiles.h"

#include "ErrorBox.h"
#include "FontFamilyModel.h"
#include "FontFiles.h"
#include "FontFilesLog.h"
#include "TFontComboBox.h"
#include "TPanel.h"
#include "TfrmMain.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <utility>

namespace PaneFontFiles {
namespace {

TFontComboBox *faceChooser(const TfrmMain &window, int pane)
{
    return pane >= 1 && pane <= layout::paneCount ? window.pane(pane).chooser : nullptr;
}

// More lines than this would run off a small screen.
constexpr int listedFiles = 15;

// Several files that did not open: their messages one a line, the first
// ones only when there are many.
QString failedFilesMessage(const QStringList &errors)
{
    QStringList lines{QCoreApplication::translate("PaneFontFiles", "%n font files did not open:",
                                                  nullptr, int(errors.size())),
                      QString()};
    lines += errors.mid(0, listedFiles);
    if (errors.size() > listedFiles)
        lines.append(QCoreApplication::translate("PaneFontFiles", "and %n more.", nullptr,
                                                 int(errors.size() - listedFiles)));
    return lines.join(u'\n');
}

// Posts the work once the window is first exposed: a box shown before the
// window manager has placed the window would stand away from it. A second at
// the latest, as a window that starts minimised is never exposed.
class WhenExposed : public QObject {
public:
    WhenExposed(TfrmMain &window, std::function<void()> work)
        : QObject(&window), m_window(&window), m_work(std::move(work))
    {
        QWindow *handle = window.windowHandle();
        if (!handle || handle->isExposed()) {
            post();
            return;
        }
        handle->installEventFilter(this);
        QTimer::singleShot(latestMsecs, this, &WhenExposed::post);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            post();
        return false;
    }

private:
    static constexpr int latestMsecs = 1000;

    void post()
    {
        if (m_work)
            QTimer::singleShot(0, m_window, std::exchange(m_work, nullptr));
        deleteLater();
    }

    TfrmMain *m_window;
    std::function<void()> m_work;
};

// One box for all the files of a start or a drop, one file's message as it
// is. The box waits for the message loop, so that it never comes inside a
// drop, and for the window to be on the screen.
void showErrorsSoon(TfrmMain &window, const QStringList &logged, const QStringList &errors)
{
    for (const QString &error : logged)
        qCWarning(lcFontFiles).noquote() << error;
    if (errors.isEmpty())
        return;
    const QString message = errors.size() == 1 ? errors.first() : failedFilesMessage(errors);
    QPointer<TfrmMain> guarded(&window);
    new WhenExposed(window, [guarded, message] {
        if (guarded)
            showErrorBox(message, guarded);
    });
}

// The first family of each file that opened, in order, each family once:
// the styles of one family in several files show in one pane.
QStringList openFiles(TfrmMain &window, const QByteArrayList &paths)
{
    QStringList firstFamilies;
    QStringList logged;
    QStringList errors;
    QStringList shown;
    for (int pane = 1; pane <= layout::paneCount; ++pane)
        shown << (faceChooser(window, pane) ? faceChooser(window, pane)->fontName() : QString());
    for (const QByteArray &path : paths) {
        const FontFiles::Opened opened = FontFiles::open(path);
        if (opened.families.isEmpty()) {
            logged.append(opened.error);
            errors.append(opened.shownError);
        } else if (!firstFamilies.contains(opened.families.first(), Qt::CaseInsensitive))
            firstFamilies.append(opened.families.first());
    }
    // A file later in the list, or this drop, may have given an earlier build a longer
    // name; a pane showing that build follows it.
    for (QString &family : firstFamilies)
        family = FontFiles::listedName(family);
    if (!firstFamilies.isEmpty())
        FontFamilyModel::instance()->rebuild();
    for (int pane = 1; pane <= layout::paneCount; ++pane) {
        const QString &before = shown.at(pane - 1);
        if (const QString listed = FontFiles::listedName(before); listed != before)
            faceChooser(window, pane)->setFontName(listed);
    }
    showErrorsSoon(window, logged, errors);
    return firstFamilies;
}

QByteArrayList encoded(const QStringList &paths)
{
    QByteArrayList bytes;
    for (const QString &path : paths)
        bytes.append(QFile::encodeName(path));
    return bytes;
}

} // namespace

void openIntoPanes(TfrmMain &window, const QStringList &paths)
{
    openIntoPanes(window, encoded(paths));
}

void openIntoPane(TfrmMain &window, int pane, const QStringList &paths)
{
    openIntoPane(window, pane, encoded(paths));
}

void openIntoPanes(TfrmMain &window, const QByteArrayList &paths)
{
    const QStringList families = openFiles(window, paths);
    for (int pane = 1; pane <= layout::paneCount && pane <= families.size(); ++pane)
        faceChooser(window, pane)->setFontName(families.at(pane - 1));
}

void openIntoPane(TfrmMain &window, int pane, const QByteArrayList &paths)
{
    const QStringList families = openFiles(window, paths);
    if (TFontComboBox *chooser = faceChooser(window, pane); chooser && !families.isEmpty())
        chooser->setFontName(families.first());
}

QByteArray localPath(const QUrl &url)
{
    // The decoded text would have replaced each byte that is not UTF-8.
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // A host name makes the path a network one, as QUrl::toLocalFile writes it.
    if (const QString host = url.host(); !host.isEmpty())
        path.prepend("//" + QFile::encodeName(host));
    return path;
}

QByteArrayList droppedFontFiles(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    QByteArrayList files;
    bool anyFont = false;
    for (const QUrl &url : mime->urls()) {
        if (!url.isLocalFile())
            return {};
        files.append(localPath(url));
        anyFont = anyFont || FontFiles::hasFontFileName(FontFiles::shownFileName(files.last()));
    }
    return anyFont ? files : QByteArrayList();
}

} // namespace PaneFontFiles

PaneFontDrops::PaneFontDrops(TfrmMain *window) : QObject(window), m_window(window)
{
    for (int pane = 1; pane <= layout::paneCount; ++pane) {
        TPanel *frame = window->pane(pane).frame;
        frame->setAcceptDrops(true);
        frame->installEventFilter(this);
        for (QWidget *inside : frame->findChildren<QWidget *>())
            inside->installEventFilter(this);
    }
}

// The pane whose frame holds the watched widget; 0 for none.
int PaneFontDrops::paneOf(QObject *watched) const
{
    for (QObject *object = watched; object; object = object->parent()) {
        for (int pane = 1; pane <= layout::paneCount; ++pane) {
            if (object == m_window->pane(pane).frame)
                return pane;
        }
    }
    return 0;
}

// Copy, never move: a move would have the file manager delete the files.
void PaneFontDrops::acceptAsCopy(QDropEvent *drop)
{
    if (drop->possibleActions() & Qt::CopyAction)
        drop->setDropAction(Qt::CopyAction);
    else if (drop->possibleActions() & Qt::LinkAction)
        drop->setDropAction(Qt::LinkAction);
    else {
        drop->ignore();
        return;
    }
    drop->accept();
}

bool PaneFontDrops::eventFilter(QObject *watched, QEvent *event)
{
    // Only drag and drop events are read as one; every other event passes untouched.
    const auto asDrop = [event] { return static_cast<QDropEvent *>(event); };
    switch (event->type()) {
    case QEvent::DragEnter:
        // Reading a drag's files asks the program that drags them; once per entry will do.
        m_fontDrag = !PaneFontFiles::droppedFontFiles(asDrop()->mimeData()).isEmpty();
        if (m_fontDrag)
            acceptAsCopy(asDrop());
        return m_fontDrag;
    case QEvent::DragMove:
        if (m_fontDrag)
            acceptAsCopy(asDrop());
        return m_fontDrag;
    case QEvent::DragLeave:
        m_fontDrag = false;
        return false;
    case QEvent::Drop: {
        m_fontDrag = false;
        QDropEvent *drop = asDrop();
        const QByteArrayList files = PaneFontFiles::droppedFontFiles(drop->mimeData());
        if (files.isEmpty())
            return false;
        acceptAsCopy(drop);
        if (drop->isAccepted())
            PaneFontFiles::openIntoPane(*m_window, paneOf(watched), files);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
