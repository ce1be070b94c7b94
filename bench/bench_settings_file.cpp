// Writing and reading back three text lists through the settings file layer, against the same
// bytes written and read through a plain QFile.

#include "IniFile.h"
#include "TextList.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QStringList listSections{QStringLiteral("TfrmMain.Text1_Lines"),
                               QStringLiteral("TfrmMain.Text3_Lines"),
                               QStringLiteral("TfrmMain.Text2_Lines")};

QStringList sampleLines(qsizetype count)
{
    QStringList lines;
    lines.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QString line = QStringLiteral("Line %1: The quick brown fox jumps over the lazy dog");
        lines.append(i % 10 == 0 ? QStringLiteral("    ") + line.arg(i) : line.arg(i));
    }
    return lines;
}

void writeLists(IniFile &file, const QStringList &lines)
{
    for (const QString &section : listSections)
        writeTextList(file, section, lines);
}

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

void layerWriteThenRead(benchmark::State &state)
{
    const QStringList lines = sampleLines(state.range(0));
    const QString path = folder().filePath(QStringLiteral("quillmere.INI"));
    qsizetype fileSize = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        IniFile writer(path);
        writeLists(writer, lines);
        if (!writer.commit())
            state.SkipWithError("commit failed");
        const IniFile reader(path);
        for (const QString &section : listSections)
            benchmark::DoNotOptimize(readTextList(reader, section));
        fileSize = QFileInfo(path).size();
    }
    state.SetBytesProcessed(state.iterations() * fileSize * 2);
    state.SetComplexityN(state.range(0));
}

void plainFileWriteThenRead(benchmark::State &state)
{
    IniFile model;
    writeLists(model, sampleLines(state.range(0)));
    const QByteArray bytes = model.toBytes();
    const QString path = folder().filePath(QStringLiteral("plain.INI"));
    for (auto _ : state) {
        QFile writer(path);
        if (!writer.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            writer.write(bytes) != bytes.size())
            state.SkipWithError("write failed");
        writer.close();
        QFile reader(path);
        if (!reader.open(QIODevice::ReadOnly))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(reader.readAll());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size() * 2);
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(layerWriteThenRead)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(plainFileWriteThenRead)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
