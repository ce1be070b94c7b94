#pragma once

#include "Differences.h"
#include "Page.h"
#include "ProofLayout.h"

#include <QList>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

// One face to compare: the face and the name of the file it came from.
struct ComparedFace {
    std::shared_ptr<const ProofFace> face;
    QString fileName;
};

// Several faces' proofs of one text, one below the other, each under a caption line that names
// the face, its file, version, size, features and axes. Captions are drawn from a face file of
// their own through the same renderer, so the page looks the same whatever fonts Qt would pick.
class ComparisonPage : public Page {
public:
    static constexpr double proofWidth = 1000;
    static constexpr double margin = 24;
    static constexpr double captionSize = 13;

    ComparisonPage(const QList<ComparedFace> &faces, const QString &text, const ProofStyle &style,
                   std::shared_ptr<const ProofFace> captionFace);
    // Each face in a style of its own (the last one for faces past the list's end).
    ComparisonPage(const QList<ComparedFace> &faces, const QString &text,
                   const QList<ProofStyle> &styles, std::shared_ptr<const ProofFace> captionFace);

    QSizeF size() const override { return m_size; }
    // Underlines these clusters in the proofs of the first two faces, the ones compared.
    void markDifferences(const QList<ClusterDifference> &differences)
    {
        m_differences = differences;
    }
    void paint(QPainter &painter) const override;
    QList<DifferenceMark> marks() const override;

    static QString captionOf(const ComparedFace &face, const ProofStyle &style);
    // DejaVu Sans when it is installed, so captions look alike on every machine; else
    // fallback.
    static std::shared_ptr<const ProofFace>
    captionFaceOr(std::shared_ptr<const ProofFace> fallback);

private:
    struct Block {
        ProofLayout caption;
        ProofLayout proof;
        double top = 0;
    };
    QPointF proofOrigin(const Block &block) const;

    QString m_text;
    QList<ClusterDifference> m_differences;
    QList<Block> m_blocks;
    QSizeF m_size;
};
