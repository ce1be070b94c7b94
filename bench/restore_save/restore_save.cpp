// Restore and save of big samples through the real window, against the
// toolkit's floor. One measurement a run, so that each has its own peak
// memory:
//   restore_save make FILE LINES   writes a settings file with three samples
//   restore_save window FILE       shows the window (restore), closes it (save)
//   restore_save floor FILE        reads FILE's bytes, gives three QPlainTextEdits
//                                  the three texts, asks them back, writes the
//                                  bytes through a QSaveFile (sync and rename)
// The timed runs print "restore_ms save_ms total_ms peak_kib".
#include "BigSamples.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

#include <array>
#include <cstdio>
#include <sys/resource.h>
#include <utility>

namespace {

long peakKib()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void report(qint64 restoreNs, qint64 saveNs)
{
    std::printf("%.1f %.1f %.1f %ld\n", double(restoreNs) / 1e6, double(saveNs) / 1e6,
                double(restoreNs + saveNs) / 1e6, peakKib());
}

// The window reads the settings file named after this program.
int window(const QString &path)
{
    if (BigSamples::useAsSettings(path, QStringLiteral("window-config")).isEmpty())
        return 1;
    auto *form = new TfrmMain;
    QElapsedTimer timer;
    timer.start();
    form->show();
    QApplication::processEvents();
    const qint64 restoreNs = timer.nsecsElapsed();
    timer.restart();
    form->close();
    const qint64 saveNs = timer.nsecsElapsed();
    report(restoreNs, saveNs);
    delete form;
    return 0;
}

int toolkitFloor(const QString &path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    std::array<QString, 3> texts = BigSamples::textsOf(source.readAll());
    source.close();
    QWidget form;
    form.resize(483, 424);
    auto *layout = new QVBoxLayout(&form);
    std::array<QPlainTextEdit *, 3> edits{};
    for (auto &edit : edits)
        layout->addWidget(edit = new QPlainTextEdit(&form));
    const QString target = QFileInfo(path).absolutePath() + QStringLiteral("/floor.INI");

    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray bytes = file.readAll();
    file.close();
    for (size_t i = 0; i < edits.size(); ++i)
        edits[i]->setPlainText(std::exchange(texts[i], QString()));
    form.show();
    QApplication::processEvents();
    const qint64 restoreNs = timer.nsecsElapsed();
    timer.restart();
    qsizetype asked = 0;
    for (QPlainTextEdit *edit : edits)
        asked += edit->toPlainText().size();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return 1;
    const qint64 saveNs = timer.nsecsElapsed();
    report(restoreNs, saveNs);
    return asked > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    return BigSamples::main(argc, argv, "fontlist1_FontName=DejaVu Sans\r\n", window, toolkitFloor);
}
