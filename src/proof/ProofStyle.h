#pragma once

#include <QByteArray>
#include <QList>

#include <hb-ot.h>
#include <hb.h>

// A feature turned on (1), off (0) or to an alternate number; features not listed keep the
// shaper's default.
struct FeatureSetting {
    QByteArray tag;
    unsigned value = 1;
};

struct AxisSetting {
    QByteArray tag;
    float value = 0;
};

struct ProofStyle {
    double pixelSize = 16;
    QList<FeatureSetting> features;
    QList<AxisSetting> axes;
};

hb_tag_t tagOf(const QByteArray &tag);
QList<hb_feature_t> hbFeatures(const QList<FeatureSetting> &features);
QList<hb_variation_t> hbVariations(const QList<AxisSetting> &axes);
