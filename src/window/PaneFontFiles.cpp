#include "PaneFontFiles.h"

#include "ErrorBox.h"
#include "FontFamilyModel.h"
#include "FontFiles.h"
#include "FontFilesLog.h"
#include "MappedFontFile.h"
#include "TFontComboBox.h"
#include "TPanel.h"
#include "TfrmMain.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <limits>
#include <utility>

namespace PaneFontFiles {
namespace {

int progressAfterMsecs = 500;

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

// Opens the files; the first family of each file that opened, in order, each family once
// (the styles of one family in several files show in one pane), goes to done. Files open
// one after another at once; when that takes long and many are left, the rest open from the
// message loop, with a progress dialog over the window that can stop them, so the window
// is drawn and answers meanwhile, and closing it ends the opening with it.
class FileOpening : public QObject {
public:
    using Done = std::function<void(const QStringList &families)>;

    FileOpening(TfrmMain &window, QByteArrayList paths, Done done)
        : QObject(&window), m_window(window), m_paths(std::move(paths)), m_done(std::move(done))
    {
        for (int pane = 1; pane <= layout::paneCount; ++pane)
            m_shown << faceChooser(window, pane)->fontName();
        m_clock.start();
        MappedFontFile::reserveDescriptors(m_paths.size());
    }

    void run()
    {
        if (openWhileQuick())
            finish();
    }

private:
    static constexpr int minimumInBackground = 20;
    static constexpr int sliceMsecs = 30;

    // Whether all the files opened before it took long; the rest go on in the background.
    bool openWhileQuick()
    {
        const FontFiles::Batch batch;
        while (m_next < m_paths.size()) {
            if (m_paths.size() - m_next > minimumInBackground &&
                m_clock.elapsed() >= progressAfter()) {
                goOnInBackground();
                return false;
            }
            openNext();
        }
        return true;
    }

    void openNext()
    {
        const FontFiles::Opened opened = FontFiles::open(m_paths.at(m_next++));
        if (opened.families.isEmpty()) {
            m_logged.append(opened.error);
            m_errors.append(opened.shownError);
        } else if (const QString first = opened.families.first();
                   !m_foldedFamilies.contains(first.toCaseFolded())) {
            m_foldedFamilies.insert(first.toCaseFolded());
            m_families.append(first);
        }
    }

    void goOnInBackground()
    {
        m_progress = new QProgressDialog(&m_window);
        m_progress->setObjectName(QStringLiteral("OpeningFontFiles"));
        m_progress->setWindowTitle(QStringLiteral("Quillmere"));
        m_progress->setWindowModality(Qt::NonModal);
        // Shown by us, over the window; never by itself.
        m_progress->setMinimumDuration(std::numeric_limits<int>::max());
        m_progress->setRange(0, int(m_paths.size()));
        showProgress();
        // Over the window once the window manager has placed it, not away from it.
        QPointer<QProgressDialog> progress(m_progress);
        new WhenExposed(m_window, [progress, window = &m_window] {
            if (!progress)
                return;
            progress->adjustSize();
            progress->move(window->frameGeometry().center() - progress->rect().center());
            progress->show();
        });
        QTimer::singleShot(0, this, &FileOpening::slice);
    }

    void slice()
    {
        QElapsedTimer clock;
        clock.start();
        // Stopped: the files not yet opened stay closed.
        if (m_progress->wasCanceled())
            m_paths.resize(m_next);
        {
            const FontFiles::Batch batch;
            while (m_next < m_paths.size() && clock.elapsed() < sliceMsecs)
                openNext();
        }
        if (m_next < m_paths.size()) {
            showProgress();
            QTimer::singleShot(0, this, &FileOpening::slice);
            return;
        }
        delete m_progress;
        finish();
    }

    void showProgress()
    {
        m_progress->setValue(int(m_next));
        m_progress->setLabelText(QCoreApplication::translate("PaneFontFiles",
                                                             "Opening %1 of %Ln font files",
                                                             nullptr, int(m_paths.size()))
                                     .arg(QLocale().toString(m_next + 1)));
    }

    // A file later in the list may have given an earlier build a longer name; a pane
    // showing that build follows it.
    void finish()
    {
        for (QString &family : m_families)
            family = FontFiles::listedName(family);
        if (!m_families.isEmpty())
            FontFamilyModel::instance()->rebuild();
        for (int pane = 1; pane <= layout::paneCount; ++pane) {
            const QString &before = m_shown.at(pane - 1);
            if (const QString listed = FontFiles::listedName(before); listed != before)
                faceChooser(m_window, pane)->setFontName(listed);
        }
        showErrorsSoon(m_window, m_logged, m_errors);
        m_done(m_families);
        qCInfo(lcFontFiles, "%lld font files opened in %.1f ms", qlonglong(m_paths.size()),
               double(m_clock.nsecsElapsed()) / 1e6);
        deleteLater();
    }

    TfrmMain &m_window;
    QByteArrayList m_paths;
    Done m_done;
    qsizetype m_next = 0;
    QStringList m_shown;
    QStringList m_families;
    // The families above, case-folded: a list would be searched once per file.
    QSet<QString> m_foldedFamilies;
    QStringList m_logged;
    QStringList m_errors;
    QElapsedTimer m_clock;
    QProgressDialog *m_progress = nullptr;
};

void openFiles(TfrmMain &window, const QByteArrayList &paths, const FileOpening::Done &done)
{
    (new FileOpening(window, paths, done))->run();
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
    openFiles(window, paths, [&window](const QStringList &families) {
        for (int pane = 1; pane <= layout::paneCount && pane <= families.size(); ++pane)
            faceChooser(window, pane)->setFontName(families.at(pane - 1));
    });
}

void openIntoPane(TfrmMain &window, int pane, const QByteArrayList &paths)
{
    openFiles(window, paths, [&window, pane](const QStringList &families) {
        if (TFontComboBox *chooser = faceChooser(window, pane); chooser && !families.isEmpty())
            chooser->setFontName(families.first());
    });
}

int progressAfter()
{
    return progressAfterMsecs;
}

void setProgressAfter(int msecs)
{
    progressAfterMsecs = msecs;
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
