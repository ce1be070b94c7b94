#pragma once

#include "AlignedLayout.h"
#include "Differences.h"
#include "ProofLayout.h"

#include <QColor>
#include <QPainter>

// The colour of difference marks: an orange that reads on white and on dark backgrounds.
inline QColor differenceMarkColour()
{
    return QColor(0xe0, 0x6c, 0x00);
}

// Underlines each differing cluster of a proof laid out from text, with the layout's top left
// at origin: a bar below the baseline as wide as the cluster's advance (at least a few pixels,
// so that a mark or a zero-width glyph still shows).
void paintDifferenceMarks(QPainter &painter, const ProofLayout &layout, const QString &text,
                          QPointF origin, const QList<ClusterDifference> &differences,
                          const QColor &colour = differenceMarkColour());

// Underlines each cell of a column layout that holds a differing cluster, in the rows of the
// faces given (the two compared), with the layout's top left at origin.
void paintDifferenceMarks(QPainter &painter, const ColumnLayout &layout, QPointF origin,
                          const QList<ClusterDifference> &differences,
                          const QList<qsizetype> &faces,
                          const QColor &colour = differenceMarkColour());
