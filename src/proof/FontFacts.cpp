#include "FontFacts.h"

#include <algorithm>

namespace {

QByteArray textOf(hb_tag_t tag)
{
    char text[4];
    hb_tag_to_string(tag, text);
    return QByteArray(text, 4).trimmed();
}

QList<hb_tag_t> featureTags(hb_face_t *face, hb_tag_t table)
{
    const unsigned count = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
    QList<hb_tag_t> tags(count);
    unsigned length = count;
    hb_ot_layout_table_get_feature_tags(face, table, 0, &length, tags.data());
    tags.resize(length);
    return tags;
}

void addFeatures(const ProofFace &face, hb_tag_t table, QList<FeatureFact> *features)
{
    const QList<hb_tag_t> tags = featureTags(face.face(), table);
    for (qsizetype index = 0; index < tags.size(); ++index) {
        const QByteArray tag = textOf(tags[index]);
        auto found = std::find_if(features->begin(), features->end(),
                                  [&](const FeatureFact &f) { return f.tag == tag; });
        if (found == features->end()) {
            features->append({tag, false, false, {}, 0});
            found = features->end() - 1;
        }
        (table == HB_OT_TAG_GSUB ? found->substitutes : found->positions) = true;
        hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
        unsigned parameters = 0;
        if (hb_ot_layout_feature_get_name_ids(face.face(), table, unsigned(index), &label, nullptr,
                                              nullptr, &parameters, nullptr)) {
            if (found->label.isEmpty() && label != HB_OT_NAME_ID_INVALID)
                found->label = face.name(label);
            found->parameters = std::max(found->parameters, parameters);
        }
    }
}

QList<AxisFact> axesOf(const ProofFace &face)
{
    const unsigned count = hb_ot_var_get_axis_count(face.face());
    QList<hb_ot_var_axis_info_t> infos(count);
    unsigned length = count;
    hb_ot_var_get_axis_infos(face.face(), 0, &length, infos.data());
    QList<AxisFact> axes;
    for (unsigned i = 0; i < length; ++i) {
        const hb_ot_var_axis_info_t &info = infos[i];
        QString name = face.name(info.name_id);
        axes.append({textOf(info.tag),
                     name.isEmpty() ? QString::fromLatin1(textOf(info.tag)) : name, info.min_value,
                     info.default_value, info.max_value,
                     bool(info.flags & HB_OT_VAR_AXIS_FLAG_HIDDEN)});
    }
    return axes;
}

QList<InstanceFact> instancesOf(const ProofFace &face, qsizetype axes)
{
    QList<InstanceFact> instances;
    const unsigned count = hb_ot_var_get_named_instance_count(face.face());
    for (unsigned i = 0; i < count; ++i) {
        InstanceFact instance{
            face.name(hb_ot_var_named_instance_get_subfamily_name_id(face.face(), i)),
            QList<float>(axes)};
        unsigned length = unsigned(axes);
        hb_ot_var_named_instance_get_design_coords(face.face(), i, &length,
                                                   instance.coordinates.data());
        instance.coordinates.resize(length);
        instances.append(instance);
    }
    return instances;
}

} // namespace

FontFacts factsOf(const ProofFace &face)
{
    FontFacts facts;
    addFeatures(face, HB_OT_TAG_GSUB, &facts.features);
    addFeatures(face, HB_OT_TAG_GPOS, &facts.features);
    std::sort(facts.features.begin(), facts.features.end(),
              [](const FeatureFact &a, const FeatureFact &b) { return a.tag < b.tag; });
    facts.axes = axesOf(face);
    facts.instances = instancesOf(face, facts.axes.size());
    return facts;
}
