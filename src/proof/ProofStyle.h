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

// Feature and axis settings as text, in the comma-separated form that HarfBuzz reads
// ("smcp,-liga,ss01=2"; "wght=700,wdth=80"). Reading skips items it cannot read (whole-text
// settings only: a feature limited to a range of characters is one of them) and lists them in
// *rejected; a tag given twice keeps its last setting, in the place of its first.
QList<FeatureSetting> parseFeatures(QStringView text, QStringList *rejected = nullptr);
QString formatFeatures(const QList<FeatureSetting> &features);
QList<AxisSetting> parseAxes(QStringView text, QStringList *rejected = nullptr);
QString formatAxes(const QList<AxisSetting> &axes);
