#include "AfterFirstFrame.h"
#include "AppIcon.h"
#include "CommandLine.h"
#include "DropDownListStyle.h"
#include "FontFamilyModel.h"
#include "FontconfigEarly.h"
#include "FontconfigFonts.h"
#include "InstanceWindow.h"
#include "MappedFontFile.h"
#include "NoDisplayExit.h"
#include "PageWriter.h"
#include "PaneFontFiles.h"
#include "ProofCommand.h"
#include "QuillmereApplication.h"
#include "ScreenMetrics.h"
#include "SessionBusEarly.h"
#include "SettingsLocation.h"
#include "SingleInstance.h"
#include "TFont.h"
#include "TfrmMain.h"
#include "Translations.h"
#include "UnixSignals.h"

#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The desktop's font often names a fontconfig alias ("Sans Serif"), which Qt
// would look for as a family; give Qt the installed family it stands for.
void useInstalledApplicationFamily()
{
    QFont font = QApplication::font();
    const QString family = FontconfigFonts::installedFamily(font.family());
    if (family == font.family())
        return;
    font.setFamilies({family});
    QApplication::setFont(font);
}

// The size fields' line edits lay out an empty text in the application's font
// before they take the window's. With the window's font as the application's
// while the window is built, Qt sets up one font rather than two, and looks for
// one missing face rather than two, each a costly search when thousands of
// families are installed.
TfrmMain *buildWindow()
{
    const QFont applicationFont = QApplication::font();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QFont building =
        TFont().toQFont(screen ? screen->devicePixelRatio() : 1.0).resolve(applicationFont);
    QApplication::setFont(building);
    auto *window = new TfrmMain;
    QApplication::setFont(applicationFont);
    return window;
}

// With --proof the comparison goes to a file: painted on Qt's offscreen platform, so no display
// is needed, before the settings file, the instance lock or a window is touched. Qt's own
// options are not for this run, so the application object sees none.
std::optional<int> proofWithoutWindow(int argc, char **argv)
{
    const CommandLine::Parsed commandLine = CommandLine::parse(argc, argv);
    if (!commandLine.proof)
        return std::nullopt;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    // A PNG needs QtGui's images and painter only: without the platform (its plugin, its font
    // database, fontconfig started and closed for nothing) the command takes a tenth less
    // time. The SVG writer puts the painter's font into every group, so it needs the platform.
    if (pageFormatOf(commandLine.proof->output) == PageFormat::Png) {
        const QCoreApplication app(qtArgc, qtArgv);
        return ProofCommand::run(*commandLine.proof, commandLine.files);
    }
    const QGuiApplication app(qtArgc, qtArgv);
    return ProofCommand::run(*commandLine.proof, commandLine.files);
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = CommandLine::answerBeforeApplication(argc, argv))
        return *status;
    if (const std::optional<int> status = proofWithoutWindow(argc, argv))
        return *status;
    // Qt takes its own options from anywhere in its arguments, also after
    // "--", where every argument is a file name: it sees only those before.
    const int optionsEnd =
        int(std::find_if(argv + 1, argv + argc,
                         [](const char *a) { return std::strcmp(a, "--") == 0; }) -
            argv);
    // Before the first thread starts, when it costs nothing: every argument could be a file.
    MappedFontFile::reserveDescriptors(argc - 1);
    // Qt's own family for the application where the desktop names none, and the window's.
    FontconfigEarly fontconfig({QStringLiteral("Sans Serif"), TFont().name()});
    int qtArgc = optionsEnd;
    std::vector<char *> qtArgv(argv, argv + optionsEnd);
    qtArgv.push_back(nullptr);
    std::optional<NoDisplayExit> noDisplayExit(std::in_place);
    QuillmereApplication app(qtArgc, qtArgv.data());
    noDisplayExit.reset();
    // Before any text is made: the error boxes of a command line's files too.
    installTranslations();
    // The file names come from argv, which keeps their bytes; the application
    // object has taken Qt's own options out of what it saw.
    std::vector<char *> left(qtArgv.begin(), qtArgv.begin() + qtArgc);
    left.insert(left.end(), argv + optionsEnd, argv + argc);
    left.push_back(nullptr);
    const CommandLine::Parsed commandLine = CommandLine::parse(int(left.size()) - 1, left.data());
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "quillmere: %s See quillmere --help.\n",
                     qPrintable(commandLine.error));
        return CommandLine::usageErrorStatus;
    }
    // A program already running with the same settings file takes the files.
    SingleInstance instance(settingsFilePath());
    const SingleInstance::Role role = instance.start(commandLine.files);
    if (role == SingleInstance::HandedOver)
        return 0;
    const SessionBusEarly sessionBus;
    setUpAppIcon(AppIconSizes::DrawnSizesFirst);
    // Font heights are device pixels at the screen's effective pixels per inch.
    TFont::setDefaultPixelsPerInch(effectivePixelsPerInch());

    // Every widget draws in the face choosers' style, a proxy of the desktop's
    // own: a chooser with a style of its own would build its drop-down list
    // while the window is built.
    QApplication::setStyle(DropDownListStyle::instance());
    // What the first frame does not show waits until it is drawn.
    FontFamilyModel::holdFolderWatch();
    fontconfig.wait();
    useInstalledApplicationFamily();
    auto *window = buildWindow();
    if (role == SingleInstance::ReadOnly)
        InstanceWindow::makeReadOnly(*window);
    instance.stopWhenClosing(window);
    QObject::connect(&instance, &SingleInstance::filesHandedOver, window,
                     [window](const QList<QByteArray> &paths) {
                         InstanceWindow::takeHandedOverFiles(*window, paths);
                     });

    // A shutdown, a closed terminal or Ctrl+C puts the same close question to
    // the window as the window manager's close button.
    UnixSignals unixSignals;
    QObject::connect(&unixSignals, &UnixSignals::terminationRequested, window, &QWidget::close);

    new PaneFontDrops(window);
    window->show();
    // After the stored settings are restored, the files choose the panes' faces.
    PaneFontFiles::openIntoPanes(*window, commandLine.files);
    runAfterFirstFrame(window, [] {
        completeAppIcon();
        FontFamilyModel::instance()->watchFolders();
    });
    const int result = QApplication::exec();
    delete window;
    return unixSignals.exitStatus(result);
}
