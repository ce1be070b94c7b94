#pragma once

#include "AlignedLayout.h"
#include "Differences.h"
#include "ProofLayout.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

// The colour of difference marks: an orange that reads on white and on dark backgrounds.
inline QColor differenceMarkColour()
{
    return QColor(0xe0, 0x6c, 0x00);
}

// One mark: the bar under a differing glyph or cell, the area from the top of its line down
// to the bar's bottom (where a pointer means that glyph), and the index of its difference.
struct DifferenceMark {
    QRectF bar;
    QRectF area;
    qsizetype difference = -1;
};

// The marks of a proof laid out from text, with the layout's top left at origin: a bar below
// the baseline as wide as each glyph's advance (at least a few pixels, so that a mark or a
// zero-width glyph still shows).
QList<DifferenceMark> differenceMarks(const ProofLayout &layout, const QString &text,
                                      QPointF origin, const QList<ClusterDifference> &differences);
// The marks of each cell of a column layout that holds a differing cluster, in the rows of the
// faces given (the two compared), with the layout's top left at origin.
QList<DifferenceMark> differenceMarks(const ColumnLayout &layout, QPointF origin,
                                      const QList<ClusterDifference> &differences,
                                      const QList<qsizetype> &faces);

void paintDifferenceMarks(QPainter &painter, const QList<DifferenceMark> &marks,
                          const QColor &colour = differenceMarkColour());
void paintDifferenceMarks(QPainter &painter, const ProofLayout &layout, const QString &text,
                          QPointF origin, const QList<ClusterDifference> &differences,
                          const QColor &colour = differenceMarkColour());
void paintDifferenceMarks(QPainter &painter, const ColumnLayout &layout, QPointF origin,
                          const QList<ClusterDifference> &differences,
                          const QList<qsizetype> &faces,
                          const QColor &colour = differenceMarkColour());
