// The first keystroke and the later ones in pane 1 of the real window with
// three big samples, against three QPlainTextEdits holding the same texts.
// One measurement a run, so that each first keystroke is a real first one:
//   keystroke make FILE LINES   writes a settings file with three samples
//   keystroke window FILE       the window restored from FILE, shown, typed into
//   keystroke floor FILE        three QPlainTextEdits with FILE's texts, typed into
// Each keystroke is a key press and release sent to the focused sample, at the
// start of its first line, timed until its viewport has painted the change;
// the first comes as soon as the sample has painted its text. The lengthening
// first word rewraps that line now and then, narrowing or widening its rows.
// The runs print "first_ms later_median_ms later_max_ms" for the keystrokes.
#include "BigSamples.h"
#include "TMemo.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int laterKeystrokes = 11;

// Counts the paints of a viewport.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *viewport) { viewport->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Lets the window settle between keystrokes: every deferred piece of work
// (the missing-character counts among them) is done.
void settle(int ms = 300)
{
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

double keystroke(QPlainTextEdit *edit, PaintCounter &counter)
{
    const int before = counter.paints;
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    QApplication::sendEvent(edit, &release);
    while (counter.paints == before && timer.elapsed() < 10000)
        QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Apart, so that a profiler can count the first keystroke alone.
[[gnu::noinline]] double firstKeystroke(QPlainTextEdit *edit, PaintCounter &counter)
{
    return keystroke(edit, counter);
}

// The edit is set up and about to be shown; the first keystroke comes as soon
// as it has painted its text.
int typeInto(QPlainTextEdit *edit)
{
    PaintCounter counter(edit->viewport());
    edit->setFocus();
    edit->window()->show();
    QElapsedTimer timer;
    timer.start();
    while (counter.paints == 0 && timer.elapsed() < 30000)
        QApplication::processEvents();
    const double first = firstKeystroke(edit, counter);
    std::vector<double> later;
    for (int i = 0; i < laterKeystrokes; ++i) {
        settle();
        later.push_back(keystroke(edit, counter));
    }
    std::sort(later.begin(), later.end());
    std::printf("%.2f %.2f %.2f\n", first, later[later.size() / 2], later.back());
    return 0;
}

int window(const QString &path)
{
    const QString target = BigSamples::useAsSettings(path, QStringLiteral("keystroke-config"));
    if (target.isEmpty())
        return 1;
    TfrmMain form;
    const int result = typeInto(form.Text1);
    // The typed text is not saved back over the file the next run reads.
    QFile::remove(target);
    return result;
}

int toolkitFloor(const QString &path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    const std::array<QString, 3> texts = BigSamples::textsOf(source.readAll());
    QWidget form;
    form.resize(483, 424);
    auto *layout = new QVBoxLayout(&form);
    std::array<QPlainTextEdit *, 3> edits{};
    for (size_t i = 0; i < edits.size(); ++i) {
        layout->addWidget(edits[i] = new QPlainTextEdit(&form));
        edits[i]->setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        edits[i]->setPlainText(texts[i]);
    }
    return typeInto(edits[0]);
}

} // namespace

int main(int argc, char *argv[])
{
    return BigSamples::main(argc, argv,
                            "fontlist1_FontName=DejaVu Sans\r\nfontlist2_FontName=DejaVu Sans\r\n"
                            "fontlist3_FontName=DejaVu Sans\r\n",
                            window, toolkitFloor);
}
