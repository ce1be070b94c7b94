/*
 * Collects what a face offers to choose from: its layout features, variation axes and named
 * instances. factsOf merges the features of GSUB and GPOS into one list by tag, sorts it, and then
 * reads the axes, whose number sizes the coordinates of the instances. Names come from the face's
 * own name table through ProofFace.
 */
#include "FontFacts.h"

#include <QHash>

#include <algorithm>

namespace {

// Counts the numbered alternates of GSUB features. A lookup that is not an alternate
// substitution offers no alternates for any glyph, so its first covered glyph tells which kind it
// is; the glyphs probed over the whole face are capped so that big fonts stay quick.
class AlternateCounter {
public:
    // The face is borrowed, not referenced, so it must outlive the counter.
    explicit AlternateCounter(hb_face_t *face) : m_face(face) {}

    unsigned ofFeature(unsigned featureIndex)
    {
        // At most 64 lookups of a feature are examined; count goes in as the room and comes back
        // as the number written.
        unsigned lookups[64];
        unsigned count = 64;
        hb_ot_layout_feature_get_lookups(m_face, HB_OT_TAG_GSUB, featureIndex, 0, &count, lookups);
        unsigned most = 0;
        for (unsigned i = 0; i < count; ++i)
            most = std::max(most, ofLookup(lookups[i]));
        return most;
    }

private:
    // Remembers the result of each lookup, since several features can share one and would
    // otherwise spend the budget on it again.
    unsigned ofLookup(unsigned lookup)
    {
        if (const auto known = m_lookups.constFind(lookup); known != m_lookups.cend())
            return *known;
        hb_set_t *glyphs = hb_set_create();
        // Only the glyphs the lookup takes as input are collected; context and output glyphs are
        // passed as null.
        hb_ot_layout_lookup_collect_glyphs(m_face, HB_OT_TAG_GSUB, lookup, nullptr, glyphs, nullptr,
                                           nullptr);
        unsigned most = 0;
        // This value makes hb_set_next start at the first glyph of the set.
        hb_codepoint_t glyph = HB_SET_VALUE_INVALID;
        while (m_budget > 0 && hb_set_next(glyphs, &glyph)) {
            --m_budget;
            // With no room for results, the call only returns how many alternates the glyph has.
            unsigned none = 0;
            const unsigned alternates =
                hb_ot_layout_lookup_get_glyph_alternates(m_face, lookup, glyph, 0, &none, nullptr);
            // Nothing for the first glyph means another kind of lookup, so the rest is skipped.
            // Once some glyph has had alternates, a glyph without any no longer ends the loop.
            if (alternates == 0 && most == 0)
                break;
            most = std::max(most, alternates);
        }
        hb_set_destroy(glyphs);
        m_lookups.insert(lookup, most);
        return most;
    }

    hb_face_t *m_face;
    QHash<unsigned, unsigned> m_lookups;
    // Shared by all lookups of this counter, 65536 glyphs in total. A lookup first reached when it
    // is spent counts as 0.
    unsigned m_budget = 1u << 16;
};

// The four characters come without a terminating zero; the spaces that pad a shorter tag are
// trimmed.
QByteArray textOf(hb_tag_t tag)
{
    char text[4];
    hb_tag_to_string(tag, text);
    return QByteArray(text, 4).trimmed();
}

// Keeps the table's order and its duplicates, so that a position in the list is the feature index
// that the other layout calls expect.
QList<hb_tag_t> featureTags(hb_face_t *face, hb_tag_t table)
{
    const unsigned count = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
    QList<hb_tag_t> tags(count);
    unsigned length = count;
    hb_ot_layout_table_get_feature_tags(face, table, 0, &length, tags.data());
    tags.resize(length);
    return tags;
}

// A table can list one tag many times, for different scripts and languages; all of them merge into
// one fact that keeps the largest numbers. Two "salt" entries with 2 and 5 alternates give one
// with 5.
void addFeatures(const ProofFace &face, hb_tag_t table, QList<FeatureFact> *features)
{
    AlternateCounter alternates(face.face());
    const QList<hb_tag_t> tags = featureTags(face.face(), table);
    for (qsizetype index = 0; index < tags.size(); ++index) {
        const QByteArray tag = textOf(tags[index]);
        auto found = std::find_if(features->begin(), features->end(),
                                  [&](const FeatureFact &f) { return f.tag == tag; });
        if (found == features->end()) {
            features->append({tag, false, false, {}, 0, 0});
            // Appending may move the list's storage, so the iterator has to be taken anew.
            found = features->end() - 1;
        }
        (table == HB_OT_TAG_GSUB ? found->substitutes : found->positions) = true;
        if (table == HB_OT_TAG_GSUB)
            found->alternates = std::max(found->alternates, alternates.ofFeature(unsigned(index)));
        hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
        unsigned parameters = 0;
        if (hb_ot_layout_feature_get_name_ids(face.face(), table, unsigned(index), &label, nullptr,
                                              nullptr, &parameters, nullptr)) {
            // The first label that is not empty wins, and as GSUB is added first, its label goes
            // before one from GPOS.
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
        // An axis without a name in the font is shown by its tag.
        axes.append({textOf(info.tag),
                     name.isEmpty() ? QString::fromLatin1(textOf(info.tag)) : name, info.min_value,
                     info.default_value, info.max_value,
                     bool(info.flags & HB_OT_VAR_AXIS_FLAG_HIDDEN)});
    }
    return axes;
}

// axes must be the face's axis count: it is the room for each instance's coordinates, which are
// then cut to the number written.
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
    // Sorting has to wait until both tables are in, because GPOS can add tags of its own.
    std::sort(facts.features.begin(), facts.features.end(),
              [](const FeatureFact &a, const FeatureFact &b) { return a.tag < b.tag; });
    facts.axes = axesOf(face);
    facts.instances = instancesOf(face, facts.axes.size());
    return facts;
}
