// Bytes in as the settings file of the real window (drawn offscreen): the window restores from
// it while it is first shown and saves when it is closed. The save must succeed and write
// UTF-8. A hand-made file may lack keys, and the first save then writes the values the window
// derived (a font's size from its height, say); from there on nothing may drift: restoring
// from what the window wrote and saving again must give the same bytes, its place included.

#include "SettingsLocation.h"
#include "TFormStorage.h"
#include "TextEncoding.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "restore fuzz check failed: %s\n", what);
        std::abort();
    }
}

QString settingsPath;

void writeSettings(const QByteArray &bytes)
{
    QFile file(settingsPath);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size(),
          "settings file written");
}

QByteArray readSettings()
{
    QFile file(settingsPath);
    check(file.open(QIODevice::ReadOnly), "saved settings file opens");
    return file.readAll();
}

// One run of the program: show (restore), close (save); gives the file it saved.
QByteArray restoreAndSave()
{
    TfrmMain window;
    window.FormStorage1->reportError = [](const QString &message) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(message));
        std::abort();
    };
    window.show();
    QCoreApplication::processEvents();
    window.close();
    check(window.FormStorage1->isSaved(), "the close saved");
    return readSettings();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program logs what it cannot read; every fuzzed file would fill the output with it.
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false;quillmere.*=false");
    static QTemporaryDir config;
    check(config.isValid(), "temporary settings folder");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    static int argc = 1;
    static char name[] = "fuzz_restore_window";
    static char *argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may be gone before a static application.
    new QApplication(argc, argv);
    settingsPath = settingsFilePath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    writeSettings(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QByteArray first = restoreAndSave();
    check(TextEncoding::isValidUtf8(first), "the saved file is UTF-8");
    const QByteArray second = restoreAndSave();
    const QByteArray third = restoreAndSave();
    if (third != second) {
        std::fprintf(stderr, "second save:\n%s\nthird save:\n%s\n", second.constData(),
                     third.constData());
        check(false, "what the window saved restores and saves back unchanged");
    }
    return 0;
}
