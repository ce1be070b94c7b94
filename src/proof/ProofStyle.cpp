/*
 * Converts feature and axis settings between text, the style's own structs and HarfBuzz's structs.
 * Both parsers go through parseList, which splits the text and merges repeated tags, and differ
 * only in the reader that turns one item into a setting. Tags are kept without padding and get it
 * back in tagOf when they are passed to HarfBuzz.
 */
#include "ProofStyle.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QByteArray tagText(hb_tag_t tag)
{
    // The fifth byte stays zero and ends the string, as hb_tag_to_string writes only four.
    char text[5] = {};
    hb_tag_to_string(tag, text);
    return QByteArray(text).trimmed();
}

// Each comma-separated item through read(), which gives false for an item it cannot read.
template <typename Setting, typename Read>
QList<Setting> parseList(QStringView text, QStringList *rejected, Read read)
{
    QList<Setting> settings;
    for (QStringView item : text.split(u',')) {
        item = item.trimmed();
        // Empty items, as in "liga,,smcp", are dropped without being listed as rejected.
        if (item.isEmpty())
            continue;
        const QByteArray bytes = item.toUtf8();
        Setting setting;
        if (!read(bytes, &setting)) {
            if (rejected)
                *rejected << item.toString();
            continue;
        }
        auto same = [&](const Setting &other) { return other.tag == setting.tag; };
        // "liga,smcp,-liga" gives liga = 0 and then smcp = 1: the later value goes into the
        // earlier place.
        if (auto it = std::find_if(settings.begin(), settings.end(), same); it != settings.end())
            *it = setting;
        else
            settings.append(setting);
    }
    return settings;
}

bool readFeature(const QByteArray &item, FeatureSetting *setting)
{
    hb_feature_t feature;
    if (!hb_feature_from_string(item.constData(), int(item.size()), &feature))
        return false;
    // HarfBuzz also reads ranges such as "liga[3:5]=0", but FeatureSetting has no field for one,
    // and keeping the item would apply it to the whole text.
    if (feature.start != HB_FEATURE_GLOBAL_START || feature.end != HB_FEATURE_GLOBAL_END)
        return false;
    *setting = {tagText(feature.tag), feature.value};
    return true;
}

bool readAxis(const QByteArray &item, AxisSetting *setting)
{
    hb_variation_t variation;
    if (!hb_variation_from_string(item.constData(), int(item.size()), &variation) ||
        !std::isfinite(variation.value))
        return false;
    *setting = {tagText(variation.tag), variation.value};
    return true;
}

} // namespace

// Tags longer than four bytes are cut, so the indexing below stays in range for any length.
hb_tag_t tagOf(const QByteArray &tag)
{
    // Short tags are padded with spaces, as OpenType does.
    const QByteArray four = tag.left(4).leftJustified(4, ' ');
    return HB_TAG(four[0], four[1], four[2], four[3]);
}

QList<hb_feature_t> hbFeatures(const QList<FeatureSetting> &features)
{
    QList<hb_feature_t> settings;
    for (const FeatureSetting &feature : features)
        settings.append(
            {tagOf(feature.tag), feature.value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
    return settings;
}

QList<hb_variation_t> hbVariations(const QList<AxisSetting> &axes)
{
    QList<hb_variation_t> settings;
    for (const AxisSetting &axis : axes)
        settings.append({tagOf(axis.tag), axis.value});
    return settings;
}

QList<FeatureSetting> parseFeatures(QStringView text, QStringList *rejected)
{
    return parseList<FeatureSetting>(text, rejected, readFeature);
}

// Writes what parseFeatures reads back: 0 becomes "-liga", 1 becomes "smcp" and 2 becomes
// "ss01=2".
QString formatFeatures(const QList<FeatureSetting> &features)
{
    QStringList items;
    for (const FeatureSetting &feature : features) {
        const QString tag = QString::fromLatin1(feature.tag);
        items << (feature.value == 0   ? QLatin1Char('-') + tag
                  : feature.value == 1 ? tag
                                       : tag + QLatin1Char('=') + QString::number(feature.value));
    }
    return items.join(QLatin1Char(','));
}

QList<AxisSetting> parseAxes(QStringView text, QStringList *rejected)
{
    return parseList<AxisSetting>(text, rejected, readAxis);
}

QString formatAxes(const QList<AxisSetting> &axes)
{
    QStringList items;
    for (const AxisSetting &axis : axes)
        items << QString::fromLatin1(axis.tag) + QLatin1Char('=') +
                     QString::number(double(axis.value), 'g', 7);
    return items.join(QLatin1Char(','));
}
