/*
 * Turns the live panes into a Comparison, a snapshot of text, faces, styles and differences, and
 * turns that into the page for a chosen view. comparisonOf() reads the panes and pageOf() works
 * from its result alone, so one snapshot can serve both the page and the list of differences.
 */
#include "ComparedPanes.h"

#include "PaneProof.h"
#include "TMemo.h"

#include <QCoreApplication>
#include <QFileInfo>

Comparison comparisonOf(const QList<ComparedPane> &panes, double commonSize,
                        const QList<double> &opacities)
{
    Comparison comparison;
    bool differs = false;
    for (qsizetype i = 0; i < panes.size(); ++i) {
        const ComparedPane &pane = panes[i];
        const QString text = pane.sample->lines().join(u'\n');
        // Pane 1's text is taken before its face is looked at, so it is used even when pane 1 has
        // no face and is left out below.
        if (i == 0)
            comparison.text = text;
        else if (text != comparison.text && !differs) {
            differs = true;
            comparison.notes << QCoreApplication::translate(
                "ComparedPanes", "The panes' texts differ: every face shows pane 1's text.");
        }
        const ProofSource source = pane.proof->faceSource();
        if (!source.face) {
            comparison.notes << QCoreApplication::translate("ComparedPanes", "Pane %1: %2")
                                    .arg(i + 1)
                                    .arg(source.error);
            continue;
        }
        ProofStyle style = pane.proof->proofStyle();
        // Zero or less leaves each pane the size of its own style.
        if (commonSize > 0)
            style.pixelSize = commonSize;
        // These four lists grow together, one entry for each pane that has a face. If pane 2 has
        // none, panes holds 1 and 3, and faces[1] belongs to pane 3.
        comparison.faces << ComparedFace{source.face, QFileInfo(source.path).fileName()};
        comparison.panes << int(i + 1);
        comparison.styles << style;
        // Looked up by the pane's position, not the face's; a pane without a value is fully
        // opaque.
        comparison.opacities << opacities.value(i, 1.0);
    }
    // Differences are sought between the first two usable faces only; further faces are shown but
    // not compared.
    if (comparison.faces.size() >= 2)
        comparison.differences = findDifferences(
            StyledFont(comparison.faces[0].face, comparison.styles[0]),
            StyledFont(comparison.faces[1].face, comparison.styles[1]), comparison.text);
    return comparison;
}

namespace {

// Marks the page while its concrete type is known, then passes its ownership on as a plain Page.
template <class View>
std::unique_ptr<Page> marked(std::unique_ptr<View> page,
                             const QList<ClusterDifference> &differences)
{
    page->markDifferences(differences);
    return page;
}

} // namespace

std::unique_ptr<Page> pageOf(const Comparison &comparison, CompareView view)
{
    // Without a face there is no page, and constFirst() below needs a list that is not empty.
    if (comparison.faces.isEmpty())
        return nullptr;
    // Looked up once: fontconfig's answer for the caption face does not change while we run.
    static const std::shared_ptr<const ProofFace> dejaVu = ComparisonPage::captionFaceOr(nullptr);
    // If the lookup found nothing, the first compared face serves for the captions.
    const auto captionFace = dejaVu ? dejaVu : comparison.faces.constFirst().face;
    switch (view) {
    case CompareView::Overlay:
        return marked(std::make_unique<OverlayPage>(comparison.faces, comparison.text,
                                                    comparison.styles, captionFace,
                                                    comparison.opacities),
                      comparison.differences);
    case CompareView::Columns:
        return marked(std::make_unique<ColumnsPage>(comparison.faces, comparison.text,
                                                    comparison.styles, captionFace),
                      comparison.differences);
    case CompareView::Panes:
        // Leaves the switch for the return below, which also covers a value that matches no case.
        break;
    }
    return marked(std::make_unique<ComparisonPage>(comparison.faces, comparison.text,
                                                   comparison.styles, captionFace),
                  comparison.differences);
}
