// Bytes in as a proof: a plain font file is proofed with a mixed sample and each of its
// features turned off and on, at each axis's extremes; input that starts with "QMPROOF\n"
// gives its own text, feature and axis settings before the font (see settingsFrom). The face,
// its facts and damaged tables, the layout at a width and the painting into a small image must
// not crash or hang.

#include "FaceProblems.h"
#include "FontFacts.h"
#include "ProofPainter.h"

#include <QImage>

#include <cstdint>

namespace {

struct Input {
    QString text = QStringLiteral("Office AVA fi \u05e9\u05dc\u05d5\u05dd \u0633\u0644\u0627\u0645 "
                                  "e\u0301a\u0308\u0323 \u4e2d\U00013000\nx");
    QList<FeatureSetting> features;
    QList<AxisSetting> axes;
    QByteArray font;
    bool ownSettings = false;
};

// "QMPROOF\n", then lines: "text <UTF-8>", "feature <tag> <value>", "axis <tag> <value>",
// until an empty line; the font's bytes follow it.
Input settingsFrom(const QByteArray &data)
{
    Input input;
    const QByteArray magic("QMPROOF\n");
    if (!data.startsWith(magic)) {
        input.font = data;
        return input;
    }
    input.ownSettings = true;
    qsizetype at = magic.size();
    while (at < data.size()) {
        const qsizetype end = data.indexOf('\n', at);
        const QByteArray line = data.mid(at, end < 0 ? -1 : end - at);
        at = end < 0 ? data.size() : end + 1;
        if (line.isEmpty())
            break;
        const QList<QByteArray> words = line.split(' ');
        if (words[0] == "text")
            input.text =
                QString::fromUtf8(line.mid(5)).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        else if (words[0] == "feature" && words.size() == 3)
            input.features.append({words[1], words[2].toUInt()});
        else if (words[0] == "axis" && words.size() == 3)
            input.axes.append({words[1], words[2].toFloat()});
    }
    input.font = data.mid(at);
    return input;
}

void proof(const std::shared_ptr<const ProofFace> &face, const Input &input,
           const ProofStyle &style)
{
    auto font = std::make_shared<StyledFont>(face, style);
    const ProofLayout layout = layoutProof(font, input.text, 150);
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintProof(painter, layout, QPointF(4, 4), {Qt::black, true, true});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Input input =
        settingsFrom(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const auto face = ProofFace::fromData(input.font, 0);
    if (!face)
        return 0;
    const FontFacts facts = factsOf(*face);
    problemsOf(*face);
    ProofStyle style{18, input.features, input.axes};
    proof(face, input, style);
    if (input.ownSettings)
        return 0;
    for (qsizetype i = 0; i < facts.features.size() && i < 16; ++i) {
        style.features = {{facts.features[i].tag, 0}};
        proof(face, input, style);
        style.features = {{facts.features[i].tag, 2}};
        proof(face, input, style);
    }
    style.features.clear();
    for (const AxisFact &axis : facts.axes.mid(0, 4)) {
        style.axes = {{axis.tag, axis.minimum}};
        proof(face, input, style);
        style.axes = {{axis.tag, axis.maximum * 2}};
        proof(face, input, style);
    }
    for (const InstanceFact &instance : facts.instances.mid(0, 4)) {
        style.axes.clear();
        for (qsizetype a = 0; a < instance.coordinates.size() && a < facts.axes.size(); ++a)
            style.axes.append({facts.axes[a].tag, instance.coordinates[a]});
        proof(face, input, style);
    }
    return 0;
}
