// The exact proof against the toolkit, one measurement a process where memory counts:
//   proof_bench first proof|editable LINES   three panes of LINES lines each, from the texts
//                                            going in to the first painted frame of all three;
//                                            prints "ms peak_kib"
//   proof_bench drag FONT [STEPS]            three proof views of a 1,000-character paragraph,
//                                            the font's first axis across its range in STEPS
//                                            steps, against HarfBuzz shaping the same texts at
//                                            the same positions, and against shaping them and
//                                            filling every glyph's outline into one image of
//                                            the three views' size, taking turns; prints
//                                            "view_ms shaping_ms filling_ms" for each step
//   proof_bench compare overlay|columns FONT [STEPS]
//                                            the compare window over three panes of one
//                                            1,000-character sample in FONT, an axis of pane 2
//                                            and a feature of pane 3 changed in turns, each
//                                            step timed from the change to the end of the
//                                            window's repaint (a face without axes: the
//                                            feature only); prints "ms" for each step
#include "CompareWindow.h"
#include "FontFacts.h"
#include "PaneComparison.h"
#include "PaneFontFiles.h"
#include "PaneProof.h"
#include "ProofLayout.h"
#include "ProofView.h"
#include "TFont.h"
#include "TMemo.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextDocumentLayout>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWindow>

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <sys/resource.h>

namespace {

QString sampleLine(int pane, int line)
{
    return QStringLiteral("Pane %1, line %2: The quick brown fox jumps over the lazy dog")
        .arg(pane)
        .arg(line);
}

QString sampleText(int pane, int lines)
{
    QStringList all;
    all.reserve(lines);
    for (int i = 0; i < lines; ++i)
        all << sampleLine(pane, i);
    return all.join(QLatin1Char('\n'));
}

long peakKib()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class TimedMemo : public TMemo {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        TMemo::paintEvent(event);
        painted = true;
    }
};

struct Pane {
    TimedMemo *memo = nullptr;
    ProofView *view = nullptr;
    bool viewPainted = false;
    bool painted() const { return view ? viewPainted : memo->painted; }
};

double pixelSizeOf(const TMemo &memo)
{
    const QFont font = memo.font();
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
}

// A pane as the window has it: the editable sample keeps the text; in proof mode the proof
// view shows the sample's document in its place.
Pane makePane(QWidget *parent, bool proof)
{
    auto *stack = new QStackedWidget(parent);
    Pane pane;
    pane.memo = new TimedMemo;
    pane.memo->fontObject()->setName(QStringLiteral("DejaVu Sans"));
    pane.memo->fontObject()->setSize(10);
    stack->addWidget(pane.memo);
    if (proof) {
        auto face = ProofFace::fromFile(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 0);
        ProofStyle style;
        style.pixelSize = pixelSizeOf(*pane.memo);
        pane.view = new ProofView;
        pane.view->setFont(std::make_shared<StyledFont>(face, style));
        pane.view->setDocument(pane.memo->document());
        stack->addWidget(pane.view);
        stack->setCurrentWidget(pane.view);
    }
    return pane;
}

int firstFrame(bool proof, int lines)
{
    std::array<QString, 3> texts;
    for (int i = 0; i < 3; ++i)
        texts[size_t(i)] = sampleText(i + 1, lines);
    QWidget form;
    form.resize(960, 424);
    auto *layout = new QHBoxLayout(&form);
    std::array<Pane, 3> panes;
    for (Pane &pane : panes) {
        pane = makePane(&form, proof);
        layout->addWidget(pane.memo->parentWidget());
        if (pane.view)
            QObject::connect(pane.view, &ProofView::painted, [&pane] { pane.viewPainted = true; });
    }

    QElapsedTimer timer;
    timer.start();
    for (size_t i = 0; i < panes.size(); ++i)
        panes[i].memo->setPlainText(std::exchange(texts[i], QString()));
    form.show();
    const auto allPainted = [&] {
        return std::all_of(panes.begin(), panes.end(), [](const Pane &p) { return p.painted(); });
    };
    while (!allPainted())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%.1f %ld\n", double(timer.nsecsElapsed()) / 1e6, peakKib());
    return 0;
}

QString paragraphOf(const ProofFace &face, int length)
{
    // The face's own characters among a pangram's, so that every glyph is a real one.
    const QString pool = QStringLiteral("The quick brown fox jumps over the lazy dog aBa ");
    QString covered;
    for (QChar c : pool) {
        if (face.hasCharacter(c.unicode()))
            covered += c;
    }
    if (covered.isEmpty())
        covered = pool;
    QString text;
    while (text.size() < length)
        text += covered;
    text.truncate(length);
    return text;
}

double shapingFloor(const ProofFace &face, const QList<hb_variation_t> &variations,
                    const std::array<QString, 3> &texts)
{
    QElapsedTimer timer;
    timer.start();
    hb_font_t *font = hb_font_create(face.face());
    hb_font_set_scale(font, int(face.unitsPerEm()), int(face.unitsPerEm()));
    hb_font_set_variations(font, variations.constData(), unsigned(variations.size()));
    for (const QString &text : texts) {
        hb_buffer_t *buffer = hb_buffer_create();
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()),
                            int(text.size()), 0, int(text.size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        hb_buffer_destroy(buffer);
    }
    hb_font_destroy(font);
    return double(timer.nsecsElapsed()) / 1e6;
}

// The least any renderer of the face's own outlines does: shape the texts, make each glyph's
// outline once at this axis position, and fill them in lines across images of the views' size.
struct OutlineSink {
    QPainterPath path;
};

hb_draw_funcs_t *outlineFuncs()
{
    static hb_draw_funcs_t *funcs = [] {
        hb_draw_funcs_t *f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(
            f,
            [](hb_draw_funcs_t *, void *sink, hb_draw_state_t *, float x, float y, void *) {
                static_cast<OutlineSink *>(sink)->path.moveTo(x, -y);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(
            f,
            [](hb_draw_funcs_t *, void *sink, hb_draw_state_t *, float x, float y, void *) {
                static_cast<OutlineSink *>(sink)->path.lineTo(x, -y);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(
            f,
            [](hb_draw_funcs_t *, void *sink, hb_draw_state_t *, float cx, float cy, float x,
               float y, void *) { static_cast<OutlineSink *>(sink)->path.quadTo(cx, -cy, x, -y); },
            nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(
            f,
            [](hb_draw_funcs_t *, void *sink, hb_draw_state_t *, float c1x, float c1y, float c2x,
               float c2y, float x, float y, void *) {
                static_cast<OutlineSink *>(sink)->path.cubicTo(c1x, -c1y, c2x, -c2y, x, -y);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(
            f,
            [](hb_draw_funcs_t *, void *sink, hb_draw_state_t *, void *) {
                static_cast<OutlineSink *>(sink)->path.closeSubpath();
            },
            nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

double fillingFloor(const ProofFace &face, const QList<hb_variation_t> &variations,
                    const std::array<QString, 3> &texts, const std::array<QImage, 3> &images,
                    double pixelSize)
{
    QElapsedTimer timer;
    timer.start();
    hb_font_t *font = hb_font_create(face.face());
    hb_font_set_scale(font, int(face.unitsPerEm()), int(face.unitsPerEm()));
    hb_font_set_variations(font, variations.constData(), unsigned(variations.size()));
    const double scale = pixelSize / face.unitsPerEm();
    QHash<hb_codepoint_t, QPainterPath> outlines;
    for (size_t i = 0; i < texts.size(); ++i) {
        hb_buffer_t *buffer = hb_buffer_create();
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(texts[i].utf16()),
                            int(texts[i].size()), 0, int(texts[i].size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
        QImage image = images[i];
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const double lineHeight = pixelSize * 1.25;
        double x = 0;
        double y = lineHeight;
        for (unsigned g = 0; g < count && y < image.height() + lineHeight; ++g) {
            auto found = outlines.find(infos[g].codepoint);
            if (found == outlines.end()) {
                OutlineSink sink;
                hb_font_get_glyph_shape(font, infos[g].codepoint, outlineFuncs(), &sink);
                found = outlines.insert(infos[g].codepoint, sink.path);
            }
            const double advance = positions[g].x_advance * scale;
            if (x + advance > image.width()) {
                x = 0;
                y += lineHeight;
            }
            painter.setTransform(QTransform(scale, 0, 0, scale, x + positions[g].x_offset * scale,
                                            y - positions[g].y_offset * scale));
            painter.drawPath(*found);
            x += advance;
        }
        hb_buffer_destroy(buffer);
    }
    hb_font_destroy(font);
    return double(timer.nsecsElapsed()) / 1e6;
}

// The proof's own layout of the three texts at the new position: the face set up, script
// and direction runs, shaping and line breaking, at the views' width (less their margins).
double layoutStage(const std::shared_ptr<const ProofFace> &face, const ProofStyle &style,
                   const std::array<QString, 3> &texts, double width)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &text : texts) {
        const ProofLayout layout =
            layoutProof(std::make_shared<StyledFont>(face, style), text, width);
        if (layout.lines.isEmpty())
            std::fprintf(stderr, "no lines laid out\n");
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// What presenting a changed frame costs before anything is drawn in it: three widgets of the
// views' size that only fill their background, repainted.
class BlankView : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }
};

double blankFloor(const std::array<BlankView *, 3> &blanks)
{
    QElapsedTimer timer;
    timer.start();
    for (BlankView *blank : blanks)
        blank->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

double viewStep(const std::shared_ptr<const ProofFace> &face, const ProofStyle &style,
                const std::array<ProofView *, 3> &views)
{
    QElapsedTimer timer;
    timer.start();
    for (ProofView *view : views) {
        view->setFont(std::make_shared<StyledFont>(face, style));
        view->viewport()->repaint();
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// The face of the file, or null with the reason printed.
std::shared_ptr<const ProofFace> faceOf(const QString &path)
{
    QString error;
    auto face = ProofFace::fromFile(path, 0, &error);
    if (!face)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return face;
}

int axisDrag(const QString &path, int steps)
{
    const auto face = faceOf(path);
    if (!face)
        return 1;
    const FontFacts facts = factsOf(*face);
    if (facts.axes.isEmpty()) {
        std::fprintf(stderr, "%s has no axes\n", qPrintable(path));
        return 1;
    }
    const AxisFact axis = facts.axes.first();
    QWidget form;
    form.resize(960, 424);
    auto *layout = new QHBoxLayout(&form);
    std::array<QTextDocument, 3> documents;
    std::array<ProofView *, 3> views{};
    std::array<QString, 3> texts;
    ProofStyle style;
    style.pixelSize = 16;
    std::array<bool, 3> painted{};
    for (size_t i = 0; i < views.size(); ++i) {
        texts[i] = paragraphOf(*face, 1000);
        documents[i].setPlainText(texts[i]);
        layout->addWidget(views[i] = new ProofView);
        views[i]->setDocument(&documents[i]);
        views[i]->setFont(std::make_shared<StyledFont>(face, style));
        QObject::connect(views[i], &ProofView::painted, [&painted, i] { painted[i] = true; });
    }
    form.move(0, 0);
    form.show();
    while (!std::all_of(painted.begin(), painted.end(), [](bool p) { return p; }))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::array<QImage, 3> images;
    QWidget blankForm;
    blankForm.resize(form.size());
    std::array<BlankView *, 3> blanks{};
    for (size_t i = 0; i < views.size(); ++i) {
        const QWidget *viewport = views[i]->viewport();
        images[i] = QImage(viewport->size() * viewport->devicePixelRatio(),
                           QImage::Format_ARGB32_Premultiplied);
        blanks[i] = new BlankView;
        blanks[i]->setParent(&blankForm);
        blanks[i]->setGeometry(QRect(viewport->mapTo(&form, QPoint()), viewport->size()));
    }
    // Below the views, so that neither window hides the other.
    blankForm.move(form.geometry().left(), form.frameGeometry().bottom() + 8);
    blankForm.show();
    QElapsedTimer waited;
    waited.start();
    while (!(blankForm.windowHandle() && blankForm.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Five uncounted steps warm the caches; then the view and the floors take turns.
    for (int step = -5; step < steps; ++step) {
        const int at = std::max(0, step);
        const float value = axis.minimum + (axis.maximum - axis.minimum) * float(at) /
                                               float(std::max(1, steps - 1));
        style.axes = {{axis.tag, value}};
        const QList<hb_variation_t> variations = hbVariations(style.axes);
        double viewMs = 0;
        double floorMs = 0;
        double fillMs = 0;
        double blankMs = 0;
        double layoutMs = 0;
        // The five take turns, in an order rotated every step.
        for (int turn = 0; turn < 5; ++turn) {
            switch ((at + turn) % 5) {
            case 0:
                viewMs = viewStep(face, style, views);
                break;
            case 1:
                floorMs = shapingFloor(*face, variations, texts);
                break;
            case 2:
                fillMs = fillingFloor(*face, variations, texts, images, style.pixelSize);
                break;
            case 3:
                blankMs = blankFloor(blanks);
                break;
            default:
                layoutMs = layoutStage(face, style, texts, views[0]->viewport()->width() - 8);
                break;
            }
        }
        if (step >= 0)
            std::printf("%.3f %.3f %.3f %.3f %.3f\n", viewMs, floorMs, fillMs, blankMs, layoutMs);
    }
    return 0;
}

// One step: the change, then the window's rebuild (its timer would run it next) and repaint.
double compareStep(CompareWindow &compare, const std::function<void()> &change)
{
    QElapsedTimer timer;
    timer.start();
    change();
    compare.refresh();
    compare.page();
    compare.canvas()->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

int compareRepaint(const QByteArray &view, const QString &path, int steps)
{
    const auto face = faceOf(path);
    if (!face)
        return 1;
    // A face without axes gets a feature change every step.
    const FontFacts facts = factsOf(*face);
    const std::optional<AxisFact> axis =
        facts.axes.isEmpty() ? std::nullopt : std::optional(facts.axes.first());
    // The window reads and writes its settings file there, not in the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TfrmMain window;
    window.show();
    for (int pane = 1; pane <= 3; ++pane)
        PaneFontFiles::openIntoPane(window, pane, QStringList{path});
    window.Text1->setPlainText(paragraphOf(*face, 1000));
    window.Text2->setPlainText(window.Text1->toPlainText());
    window.Text3->setPlainText(window.Text1->toPlainText());
    window.comparison()->openWindow();
    CompareWindow &compare = *window.comparison()->compareWindow();
    compare.setView(view == "columns" ? CompareView::Columns : CompareView::Overlay);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    // Five uncounted steps warm the caches.
    for (int step = -5; step < steps; ++step) {
        const int at = std::max(0, step);
        std::function<void()> change;
        if (axis && at % 2 == 0) {
            const float value = axis->minimum + (axis->maximum - axis->minimum) * float(at) /
                                                    float(std::max(1, steps - 1));
            change = [&window, tag = axis->tag, value] {
                window.proof(2)->setAxesText(formatAxes({{tag, value}}));
            };
        } else {
            // Kerning off and on again, every other feature step.
            const bool off = (axis ? at / 2 : at) % 2 == 0;
            change = [&window, off] {
                window.proof(3)->setFeaturesText(off ? QStringLiteral("-kern") : QString());
            };
        }
        const double ms = compareStep(compare, change);
        QApplication::processEvents();
        if (step >= 0)
            std::printf("%.3f\n", ms);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s first proof|editable LINES | drag FONT [STEPS] | compare "
                     "overlay|columns FONT [STEPS]\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QByteArray mode = argv[1];
    if (mode == "first" && argc > 3)
        return firstFrame(QByteArray(argv[2]) == "proof", QByteArray(argv[3]).toInt());
    if (mode == "drag")
        return axisDrag(QString::fromLocal8Bit(argv[2]),
                        argc > 3 ? QByteArray(argv[3]).toInt() : 50);
    if (mode == "compare" && argc > 3)
        return compareRepaint(argv[2], QString::fromLocal8Bit(argv[3]),
                              argc > 4 ? QByteArray(argv[4]).toInt() : 50);
    return 2;
}
