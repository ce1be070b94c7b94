// One 1 MB sample line without a blank in the sample text, against the floor
// of a plain QPlainTextEdit holding a 1 MB paragraph of ordinary words: laying
// the text out, and one keystroke at its end.

#include "TMemo.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype megabyte = 1 << 20;

QString unbrokenLine()
{
    QString line(megabyte, u'x');
    // Only every third character changes, and since 3 and 26 share no factor, all letters turn up:
    // index 0 gives A, 3 gives D, 24 gives Y and 27 gives B.
    for (qsizetype i = 0; i < line.size(); i += 3)
        line[i] = QChar(u'A' + int(i % 26));
    return line;
}

QString paragraphOfWords()
{
    // The phrase with its trailing blank is 44 characters, so 23831 copies make 1048564, and the
    // padding adds 12 to match the unbroken line's length exactly.
    return QStringLiteral("The quick brown fox jumps over the lazy dog ")
        .repeated(megabyte / 44)
        .leftJustified(megabyte, u'x');
}

template <typename Edit> void prepare(Edit &edit)
{
    edit.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    edit.resize(483, 150);
    edit.show();
}

void settle(QPlainTextEdit &edit)
{
    QCoreApplication::processEvents();
    // Grabbing renders the viewport at once, so the time includes painting and doesn't depend on
    // when a paint event would arrive.
    benchmark::DoNotOptimize(edit.viewport()->grab());
}

void longLineLayout(benchmark::State &state)
{
    const QString line = unbrokenLine();
    for (auto _ : state) {
        // A new widget each iteration keeps earlier layout from being reused; its construction and
        // destruction are timed too, as in the floor.
        TMemo memo;
        prepare(memo);
        memo.setLines({line});
        settle(memo);
    }
}
BENCHMARK(longLineLayout)->Unit(benchmark::kMillisecond);

void wordsLayoutFloor(benchmark::State &state)
{
    const QString text = paragraphOfWords();
    for (auto _ : state) {
        QPlainTextEdit edit;
        prepare(edit);
        edit.setPlainText(text);
        settle(edit);
    }
}
BENCHMARK(wordsLayoutFloor)->Unit(benchmark::kMillisecond);

void typeAtTheEnd(benchmark::State &state, QPlainTextEdit &edit)
{
    // Lays out and paints the initial text before the clock starts, so the loop times only the
    // insertions and their repaints.
    settle(edit);
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("k"));
        settle(edit);
    }
}

void longLineKeystroke(benchmark::State &state)
{
    TMemo memo;
    prepare(memo);
    memo.setLines({unbrokenLine()});
    typeAtTheEnd(state, memo);
}
BENCHMARK(longLineKeystroke)->Unit(benchmark::kMillisecond);

void wordsKeystrokeFloor(benchmark::State &state)
{
    QPlainTextEdit edit;
    prepare(edit);
    edit.setPlainText(paragraphOfWords());
    typeAtTheEnd(state, edit);
}
BENCHMARK(wordsKeystrokeFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
