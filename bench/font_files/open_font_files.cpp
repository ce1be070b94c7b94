// Opens the first COUNT font files of FOLDER (by name) in one batch, in this
// process, without a window, and prints the time per file for each tenth of
// them, then the total: opening alone, without the program's start and its
// lists, so that a cost growing with the files opened shows from tenth to tenth.
// Usage: open_font_files FOLDER COUNT (COUNT a multiple of 10)
#include "FontFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 || arguments.at(2).toInt() < 10) {
        std::fprintf(stderr, "usage: open_font_files FOLDER COUNT\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    const QStringList files = folder.entryList({"*.ttf"}, QDir::Files, QDir::Name);
    const int count = std::min(int(files.size()), arguments.at(2).toInt()) / 10 * 10;
    QElapsedTimer clock;
    clock.start();
    qint64 tenthStarted = 0;
    {
        const FontFiles::Batch batch;
        for (int file = 0; file < count; ++file) {
            if (FontFiles::open(folder.filePath(files.at(file))).families.isEmpty())
                return 1;
            if ((file + 1) % (count / 10) == 0) {
                const qint64 now = clock.nsecsElapsed();
                std::printf("%.4f ", double(now - tenthStarted) / 1e6 / (count / 10));
                tenthStarted = now;
            }
        }
    }
    std::printf("%.1f\n", double(clock.nsecsElapsed()) / 1e6);
    return 0;
}
