// A pane's face details in the window: the context menu entries, the window they open and the
// chooser's tooltip.

#include "ContextMenus.h"
#include "FaceDetailsView.h"
#include "FontFiles.h"
#include "HermeticFonts.h"
#include "PaneDetails.h"
#include "PaneProof.h"
#include "ProofPane.h"
#include "ProofView.h"
#include "TFontComboBox.h"
#include "TMemo.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

namespace {

QString fixture(const QString &name)
{
    return QFileInfo(QFINDTESTDATA(QStringLiteral("../fonts/data/") + name)).absoluteFilePath();
}

} // namespace

class TestPaneDetails : public QObject {
    Q_OBJECT

public slots:
    void openedUrl(const QUrl &url) { m_opened = url; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // Opened as a command line names it, relative to the current folder.
        QVERIFY(QDir::setCurrent(QFileInfo(fixture("fixture-details.ttf")).absolutePath()));
        QCOMPARE(FontFiles::open(QStringLiteral("fixture-details.ttf")).error, QString());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedUrl");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void menuEntryOpensTheView_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("proof");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("version");
        const QString opened = fixture("fixture-details.ttf");
        QTest::newRow("sample's menu, an opened file")
            << "Fixture Details" << false << opened << "Version 2.003; build 17";
        QTest::newRow("proof's menu, an opened file")
            << "Fixture Details" << true << opened << "Version 2.003; build 17";
        QTest::newRow("sample's menu, an installed font")
            << "DejaVu Sans" << false << "/DejaVuSans.ttf"
            << "Version 2.";
    }
    // The entry follows the proof's in either menu and opens a window with the face's file and
    // version as text the user can select and copy; its folder opens as a local file.
    void menuEntryOpensTheView()
    {
        QFETCH(QString, family);
        QFETCH(bool, proof);
        QFETCH(QString, file);
        QFETCH(QString, version);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.fontlist2->setFontName(family);
        window.proof(2)->setOn(proof);
        QWidget *target =
            proof ? static_cast<QWidget *>(window.proof(2)->proofPane()->view()) : window.Text2;
        QVERIFY(!window.details(2)->view());
        QVERIFY(pickFromContextMenu(target, "Face details…"));
        FaceDetailsView *view = window.details(2)->view();
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->windowTitle(), "Face details, pane 2");
        QTextBrowser &text = *view->text();
        QVERIFY(text.textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        text.selectAll();
        text.copy();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.contains(file) && copied.contains(version), qPrintable(copied));
        const QString path = copied.section(u'\n', 0, 0).section(u' ', 1);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        m_opened.clear();
        QVERIFY(view->folderButton()->isEnabled());
        QTest::mouseClick(view->folderButton(), Qt::LeftButton);
        QCOMPARE(m_opened, QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
        // An open window follows the pane to another face.
        const bool installed = family == "DejaVu Sans";
        window.fontlist2->setFontName(installed ? "Fixture Details" : "DejaVu Sans");
        QTRY_VERIFY(
            text.toPlainText().contains(installed ? "fixture-details.ttf" : "DejaVuSans.ttf"));
    }

    // A face with no file on disk has no folder to open.
    void noFolderWithoutALocalFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("none") << QString();
        QTest::newRow("in memory") << ":/qt/fonts/memory.ttf";
        QTest::newRow("gone") << "/no/such/folder/font.ttf";
        QTest::newRow("a folder") << QDir::tempPath();
    }
    void noFolderWithoutALocalFile()
    {
        QFETCH(QString, path);
        FaceDetailsView view(1);
        FaceDetails details;
        details.path = path;
        view.setDetails(details);
        QVERIFY(!view.folderButton()->isEnabled());
        m_opened.clear();
        view.folderButton()->click();
        QVERIFY(m_opened.isEmpty());
    }

    // The chooser's tooltip sums the face up when it is asked for; the chooser's own tooltip,
    // which screen readers read, stays empty.
    void chooserTooltipSumsUp()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.fontlist3->setFontName("Fixture Details");
        const QPoint inside = window.fontlist3->rect().center();
        QHelpEvent event(QEvent::ToolTip, inside, window.fontlist3->mapToGlobal(inside));
        QApplication::sendEvent(window.fontlist3, &event);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), "File: " + fixture("fixture-details.ttf") +
                                       "\nVersion: Version 2.003; build 17\nDesigner: Ada Quill");
        QCOMPARE(window.fontlist3->toolTip(), QString());
        QToolTip::hideText();
    }

private:
    QTemporaryDir m_config;
    QUrl m_opened;
};

HERMETIC_FONTS_MAIN(TestPaneDetails, {HermeticFonts::dejavu + "DejaVuSans.ttf"})
#include "tst_panedetails.moc"
