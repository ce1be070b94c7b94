#pragma once

#include "AlignedLayout.h"
#include "ComparisonPage.h"

#include <QColor>

// Each compared face's style: the page's one style, or each face's own.
using ComparedStyles = QList<ProofStyle>;

// The caption lines over an overlay or columns page, one per face, each after a swatch of
// the face's colour.
class CaptionBlock {
public:
    CaptionBlock(const QList<ComparedFace> &faces, const ComparedStyles &styles,
                 const QList<QColor> &colours, std::shared_ptr<const ProofFace> captionFace);
    double height() const { return m_height; }
    void paint(QPainter &painter, QPointF origin) const;

private:
    QList<ProofLayout> m_lines;
    QList<QColor> m_colours;
    double m_height = 0;
};

// The faces' proofs drawn over each other, each face's ink in its own colour. The colours
// multiply over the white page and together make black, so where every face puts ink the
// page is neutral and where they differ a colour shows which face it is.
class OverlayPage : public Page {
public:
    OverlayPage(const QList<ComparedFace> &faces, const QString &text, const ComparedStyles &styles,
                std::shared_ptr<const ProofFace> captionFace, const QList<double> &opacities = {});

    QSizeF size() const override { return m_size; }
    // Underlines these clusters under the first two faces, the ones compared.
    void markDifferences(const QList<ClusterDifference> &differences)
    {
        m_differences = differences;
    }
    void paint(QPainter &painter) const override;
    QList<DifferenceMark> marks() const override;
    const OverlayLayout &layout() const { return m_layout; }

    // Colours for n faces whose product is black: red and cyan for two; cyan, magenta and
    // yellow for three; black for one.
    static QList<QColor> coloursFor(qsizetype count);

private:
    CaptionBlock m_captions;
    OverlayLayout m_layout;
    QList<QColor> m_colours;
    QList<double> m_opacities;
    QString m_text;
    QList<ClusterDifference> m_differences;
    QSizeF m_size;
    QPointF layoutOrigin() const;
};

// Every cluster of the text in a cell as wide as the widest face draws it, the faces' rows
// one under the other, so that corresponding characters stand exactly above each other.
class ColumnsPage : public Page {
public:
    ColumnsPage(const QList<ComparedFace> &faces, const QString &text, const ComparedStyles &styles,
                std::shared_ptr<const ProofFace> captionFace);

    QSizeF size() const override { return m_size; }
    // Underlines the cells of these clusters in the rows of the first two faces.
    void markDifferences(const QList<ClusterDifference> &differences)
    {
        m_differences = differences;
    }
    void paint(QPainter &painter) const override;
    QList<DifferenceMark> marks() const override;
    const ColumnLayout &layout() const { return m_layout; }

private:
    CaptionBlock m_captions;
    ColumnLayout m_layout;
    QList<ClusterDifference> m_differences;
    QSizeF m_size;
    QPointF layoutOrigin() const;
};

// One style for every face, as a command line gives it.
ComparedStyles sameStyle(const ProofStyle &style, qsizetype count);
// Paints a column layout with its top left at origin, every face in ink, cell edges in rule.
void paintColumns(QPainter &painter, const ColumnLayout &layout, QPointF origin,
                  const QColor &ink = Qt::black, const QColor &rule = QColor(0xdd, 0xdd, 0xdd));
// Paints an overlay with its top left at origin over what the painter holds (white for the
// colours to mean what they say).
void paintOverlay(QPainter &painter, const OverlayLayout &layout, QPointF origin,
                  const QList<QColor> &colours, const QList<double> &opacities);
