#pragma once

#include "AlignedPages.h"

#include <QList>
#include <QString>

#include <memory>

class PaneProof;
class TMemo;

// A pane as a comparison reads it: its proof (face, features, axes) and its sample (text, size).
struct ComparedPane {
    PaneProof *proof = nullptr;
    TMemo *sample = nullptr;
};

enum class CompareView { Overlay, Columns, Panes };

// What to compare: the panes that have a face, each in its own style or all at one size, and
// one text (the first pane's; the overlay and the columns need one text for all).
struct Comparison {
    QList<ComparedFace> faces;
    QList<int> panes; // each face's pane, from 1
    ComparedStyles styles;
    QList<double> opacities;
    QString text;
    // Where the first two faces draw the text differently: marked in every view.
    QList<ClusterDifference> differences;
    // What the user should know: a pane without a face, texts that differ.
    QStringList notes;
};

// commonSize <= 0: each pane's own size.
Comparison comparisonOf(const QList<ComparedPane> &panes, double commonSize,
                        const QList<double> &opacities = {});
// The page for a view of the comparison; null when no pane has a face.
std::unique_ptr<Page> pageOf(const Comparison &comparison, CompareView view);
