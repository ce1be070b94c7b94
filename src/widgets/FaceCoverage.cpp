/*
 * Keeps a running tally of the characters a document's face lacks. A new face goes from setFace
 * through refreshFace to resolveFace and recount, and countAll then rebuilds the tally block by
 * block; an edit reaches contentsChange, which recounts the touched blocks. countBlock stores a
 * block's counts as its user data, whose constructor adds them to the shared tally and whose
 * destructor takes them out, so removed blocks correct the total by themselves. A generation
 * number separates data of an earlier full count from the current one. Both paths end in the
 * changed signal.
 */
#include "FaceCoverage.h"

#include "FontconfigFonts.h"

#include <QGuiApplication>
#include <QHash>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One face's answers: a byte a character of the Basic Multilingual Plane
// (unknown, has it, lacks it), a table for the rest.
class FaceAnswers {
public:
    explicit FaceAnswers(const QRawFont &face) : m_face(face), m_bmp(0x10000, unknown) {}

    bool has(char32_t c)
    {
        if (c < 0x10000) {
            // A reference into the table, so the face is asked about a character once and a
            // negative answer is remembered too.
            quint8 &answer = m_bmp[c];
            if (answer == unknown)
                answer = m_face.supportsCharacter(uint(c)) ? present : absent;
            return answer == present;
        }
        auto found = m_astral.constFind(c);
        if (found == m_astral.cend())
            found = m_astral.insert(c, m_face.supportsCharacter(uint(c)));
        return *found;
    }

private:
    enum : quint8 { unknown, present, absent };
    QRawFont m_face;
    std::vector<quint8> m_bmp;
    QHash<char32_t, bool> m_astral;
};

using Counts = std::vector<FaceCoverage::Missing>;

} // namespace

// The whole document's missing characters; blocks add theirs and take them
// back when recounted or removed.
struct FaceCoverage::Tally {
    // Holds only characters with a count above zero, so its size is the number of distinct missing
    // ones.
    QHash<char32_t, int> occurrences;
    int total = 0;
    // Raised by every full count. Block data stamped with an older number no longer has counts in
    // the tally.
    quint64 generation = 0;
    std::unique_ptr<FaceAnswers> answers;

    void add(const Counts &counts, int sign)
    {
        for (const Missing &each : counts) {
            int &count = occurrences[each.codePoint];
            count += sign * each.occurrences;
            // Done before the remove below, after which the reference count no longer points to an
            // entry.
            total += sign * each.occurrences;
            if (count <= 0)
                occurrences.remove(each.codePoint);
        }
    }
};

// A block's own missing characters. The document deletes it with its block,
// which takes them out of the tally.
class FaceCoverage::BlockMissing : public QTextBlockUserData {
public:
    // The pointer to the tally is weak because the block data belongs to the document, which may
    // outlive the FaceCoverage.
    BlockMissing(std::weak_ptr<Tally> tally, Counts counts)
        : m_tally(std::move(tally)), m_counts(std::move(counts))
    {
        if (auto tallied = m_tally.lock()) {
            m_generation = tallied->generation;
            tallied->add(m_counts, +1);
        }
    }
    ~BlockMissing() override
    {
        // Counts are taken back only from the tally they were added to; after a full count has
        // cleared it, subtracting them again would make it too low.
        if (auto tallied = m_tally.lock(); tallied && tallied->generation == m_generation)
            tallied->add(m_counts, -1);
    }

private:
    std::weak_ptr<Tally> m_tally;
    Counts m_counts;
    quint64 m_generation = 0;
};

FaceCoverage::FaceCoverage(QTextDocument *document, QObject *parent)
    : QObject(parent), m_document(document), m_tally(std::make_shared<Tally>())
{
    connect(document, &QTextDocument::contentsChange, this, &FaceCoverage::contentsChange);
    // A face installed or removed while the program runs changes the answers.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this,
            [this] { refreshFace(m_font, m_family); });
}

FaceCoverage::~FaceCoverage() = default;

bool FaceCoverage::isIgnored(char32_t c)
{
    // Variation selectors and U+034F are combining marks by category, so the switch below would
    // not catch them.
    if ((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
        (c >= 0x180B && c <= 0x180F) || c == 0x034F)
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

namespace {

// What decides the face a font resolves to; its size, decorations and
// fallback do not change which characters that face has.
bool sameFace(const QFont &a, const QFont &b)
{
    return a.families() == b.families() && a.weight() == b.weight() && a.style() == b.style() &&
           a.stretch() == b.stretch();
}

} // namespace

void FaceCoverage::setFace(const QFont &font, const QString &family)
{
    const QStringList families = font.families();
    // An explicit family wins; otherwise the font's first one is used, and with neither the name
    // stays empty and counts as not installed.
    const QString asked = !family.isEmpty() || families.isEmpty() ? family : families.first();
    if (m_hasFont && asked == m_family && sameFace(font, m_font)) {
        m_font = font;
        return;
    }
    refreshFace(font, asked);
}

void FaceCoverage::refreshFace(const QFont &font, const QString &family)
{
    m_hasFont = true;
    m_font = font;
    m_family = family;
    m_resolved = false;
    // For an empty document the lookup waits until contentsChange sees text. The recount still
    // runs, to drop the old face's counts and announce the change.
    if (m_document && !m_document->isEmpty())
        resolveFace();
    recount();
}

// A big text is counted once the events at hand are done: a restore or a
// paste of it shows first, and the count follows.
void FaceCoverage::recount()
{
    if (!m_document || m_document->characterCount() <= countedAtOnce) {
        countAll();
        return;
    }
    // Requests made while one is queued collapse into it: three font changes in a row on a big
    // text cost one count.
    if (std::exchange(m_recountPending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before counting, so that edits and requests made by listeners of changed are
            // handled again.
            m_recountPending = false;
            countAll();
        },
        Qt::QueuedConnection);
}

void FaceCoverage::resolveFace()
{
    m_resolved = true;
    // The name is checked first, so that Qt is not asked to resolve a family that is missing.
    m_installed = !m_family.isEmpty() && FontconfigFonts::hasFamily(m_family);
    m_face = m_installed ? QRawFont::fromFont(m_font) : QRawFont();
    // The cached answers hold for one face only and are replaced together with it.
    m_tally->answers = std::make_unique<FaceAnswers>(m_face);
}

QString FaceCoverage::faceFamily() const
{
    return m_face.isValid() ? m_face.familyName() : QString();
}

bool FaceCoverage::faceHas(char32_t codePoint) const
{
    // The earlier tests also guard the pointer: answers is null until resolveFace has run.
    return m_resolved && m_installed && m_face.isValid() && m_tally->answers->has(codePoint);
}

void FaceCoverage::countAll()
{
    // Must precede the loop, which replaces the blocks' old data. If a block had 2 missing
    // characters, the new data would add 2 and the old data, still of the current generation,
    // would take 2 away, leaving 0.
    ++m_tally->generation;
    m_tally->occurrences.clear();
    m_tally->total = 0;
    m_blocksCounted = 0;
    if (m_document) {
        // One copy of the whole text, cut at the blocks' separators, costs far
        // less than asking each block for its text.
        const QString text = m_document->toRawText();
        qsizetype from = 0;
        for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
            qsizetype to = text.indexOf(QChar::ParagraphSeparator, from);
            if (to < 0)
                to = text.size();
            countBlock(block, QStringView(text).sliced(from, to - from));
            // Steps over the separator. For "ab", separator, "c" the slices are 0 to 2 and 3 to 4;
            // the clamp keeps an empty last block within the text.
            from = std::min(to + 1, text.size());
        }
    }
    emit changed();
}

void FaceCoverage::contentsChange(int position, int, int added)
{
    // The queued count will read the whole text, this edit included.
    if (m_recountPending)
        return;
    // The first text after a face was set on an empty document: the face is looked up now and
    // everything is counted.
    if (!m_resolved) {
        if (!m_document->isEmpty()) {
            resolveFace();
            recount();
        }
        return;
    }
    if (added > countedAtOnce) {
        recount();
        return;
    }
    // If the position lies past the end, this block is invalid and the loop runs on to the
    // document's last block.
    const QTextBlock last = m_document->findBlock(position + added);
    for (QTextBlock block = m_document->findBlock(position); block.isValid();
         block = block.next()) {
        countBlock(block, block.text());
        if (block == last)
            break;
    }
    emit changed();
}

void FaceCoverage::countBlock(QTextBlock block, QStringView text)
{
    ++m_blocksCounted;
    Counts counts;
    if (m_resolved && m_installed && m_face.isValid()) {
        FaceAnswers &answers = *m_tally->answers;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text.at(i).unicode();
            // The quick way out: a character the face has costs one table lookup and skips the
            // category test.
            if (!QChar::isSurrogate(c) && answers.has(c))
                continue;
            // Joins a pair and steps over its second half: D83D DE00 becomes U+1F600. A lone
            // surrogate stays as it is and is ignored below.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
            if (isIgnored(c) || answers.has(c))
                continue;
            auto found = std::find_if(counts.begin(), counts.end(),
                                      [c](const Missing &each) { return each.codePoint == c; });
            if (found == counts.end())
                counts.push_back({c, 1});
            else
                ++found->occurrences;
        }
    }
    // A block that still has old data goes on even with nothing missing, so that its former counts
    // are removed.
    if (counts.empty() && !block.userData())
        return;
    // Setting the data deletes the block's old one, which takes its counts back.
    block.setUserData(counts.empty() ? nullptr : new BlockMissing(m_tally, std::move(counts)));
}

QList<FaceCoverage::Missing> FaceCoverage::missing() const
{
    QList<Missing> all;
    all.reserve(m_tally->occurrences.size());
    for (auto it = m_tally->occurrences.cbegin(); it != m_tally->occurrences.cend(); ++it)
        all.append({it.key(), it.value()});
    // The hash has no order of its own; sorting keeps the list stable between calls.
    std::sort(all.begin(), all.end(),
              [](const Missing &a, const Missing &b) { return a.codePoint < b.codePoint; });
    return all;
}

int FaceCoverage::distinctMissing() const
{
    return int(m_tally->occurrences.size());
}

int FaceCoverage::occurrences() const
{
    return m_tally->total;
}
