#include "ProofStyle.h"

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
