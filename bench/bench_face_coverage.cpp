// Which characters of a big sample its face lacks: the whole count of a
// 100,000-line sample (as when a face is chosen or the sample restored; two
// faces in turn, each iteration a count from scratch), and
// the recount one keystroke costs, against the keystroke in the same
// document without a count.
#include "FaceCoverage.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

constexpr int sampleLines = 100000;

// The lines of the restore benchmark's samples; with mixed, one line in ten
// also holds CJK and Arabic that the face lacks.
QString sample(bool mixed)
{
    QStringList lines;
    lines.reserve(sampleLines);
    for (int line = 0; line < sampleLines; ++line) {
        QString text =
            QStringLiteral("Pane 1, line %1: The quick brown fox jumps over the lazy dog")
                .arg(line);
        if (mixed && line % 10 == 0)
            text += QStringLiteral(" 中文字 العربية");
        lines << text;
    }
    return lines.join(u'\n');
}

QFont face(bool other = false)
{
    return QFont(other ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif"), 24);
}

void fullCount(benchmark::State &state)
{
    QTextDocument document;
    document.setPlainText(sample(state.range(0) != 0));
    FaceCoverage coverage(&document);
    // Two faces in turn: the same face again would keep its count and measure nothing.
    bool other = false;
    for (auto _ : state) {
        coverage.setFace(face(other = !other));
        QCoreApplication::processEvents(); // the count of a big text waits for it
        benchmark::DoNotOptimize(coverage.distinctMissing());
    }
    state.SetLabel(QStringLiteral("%1 missing").arg(coverage.distinctMissing()).toStdString());
}
BENCHMARK(fullCount)->Arg(0)->Arg(1)->ArgName("mixed")->Unit(benchmark::kMillisecond);

void typeInTheMiddle(benchmark::State &state, QTextDocument &document)
{
    QTextCursor cursor(document.findBlockByNumber(sampleLines / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    for (auto _ : state)
        cursor.insertText(QStringLiteral("中"));
}

void keystroke(benchmark::State &state)
{
    QTextDocument document;
    document.setPlainText(sample(true));
    FaceCoverage coverage(&document);
    coverage.setFace(face());
    QCoreApplication::processEvents();
    typeInTheMiddle(state, document);
}
BENCHMARK(keystroke)->Unit(benchmark::kMicrosecond);

void keystrokeFloor(benchmark::State &state)
{
    QTextDocument document;
    document.setPlainText(sample(true));
    typeInTheMiddle(state, document);
}
BENCHMARK(keystrokeFloor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
