/*
 * Tells the user which characters of a sample its face lacks and lets them be drawn as the face
 * itself draws them. After attach, a FaceCoverage follows the sample's document and is handed its
 * font changes; its changed signal runs refresh, which rewrites the label, the tooltip and the
 * accessible texts and shows or hides the whole mark. The check box and the context menu action
 * share one state, and the action's toggle switches font merging in the sample. The fallback
 * families are prepared before merging is turned on and when a count finds missing characters.
 */
#include "CoverageMark.h"

#include "FaceCoverage.h"
#include "FallbackFamilies.h"
#include "TFont.h"
#include "TMemo.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr qsizetype perLine = 6;

QString asDrawnName()
{
    return CoverageMark::tr("Show missing characters as the face draws them");
}

// A combining mark is shown on a dotted circle, as character charts do.
QString shown(char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    const QChar::Category category = QChar::category(c);
    const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
                      category == QChar::Mark_SpacingCombining;
    return mark ? QChar(0x25CC) + text : text;
}

} // namespace

CoverageMark::CoverageMark(QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this)), m_asDrawn(new QCheckBox(this)),
      m_asDrawnAction(new QAction(asDrawnName(), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(m_label, 1);
    row->addWidget(m_asDrawn);
    m_label->setTextFormat(Qt::PlainText);
    m_asDrawn->setText(tr("Show as this face draws them"));
    m_asDrawnAction->setCheckable(true);
    // The two mirror each other without looping, because setChecked with the state already held
    // emits no toggled signal.
    connect(m_asDrawnAction, &QAction::toggled, m_asDrawn, &QCheckBox::setChecked);
    connect(m_asDrawn, &QCheckBox::toggled, m_asDrawnAction, &QAction::setChecked);
    // Listening to the action alone applies a click on either control once. The sample is switched
    // before the signal goes out, so a listener finds it already in the new state.
    connect(m_asDrawnAction, &QAction::toggled, this, [this] {
        applyShowMissing();
        emit ShowMissingChanged();
    });
    setFixedHeight(fontMetrics().height() + 4);
    hide();
}

void CoverageMark::attach(TMemo *sample, int pane)
{
    // The sample and the pane number must be set before setFace below, since that call can count
    // at once and run refresh, which reads both.
    m_sample = sample;
    m_pane = pane;
    m_coverage = new FaceCoverage(sample->document(), this);
    connect(m_coverage, &FaceCoverage::changed, this, &CoverageMark::refresh);
    sample->addContextAction(m_asDrawnAction);
    sample->installEventFilter(this);
    m_asDrawn->setObjectName(QStringLiteral("ShowMissing%1").arg(pane));
    m_asDrawn->setAccessibleName(tr("%1, pane %2").arg(asDrawnName()).arg(pane));
    m_asDrawn->setToolTip(m_asDrawn->accessibleName());
    m_asDrawn->setAccessibleDescription(
        tr("Draws the characters that the face of pane %1 lacks as the face's own "
           "missing-glyph shape, not in another font")
            .arg(pane));
    m_coverage->setFace(sample->font(), sample->fontObject()->name());
    // A face not installed is drawn in the family standing in for it: a new name can leave
    // the font drawn as it was, and still changes what is counted.
    connect(sample->fontObject(), &TFont::changed, this,
            [this] { m_coverage->setFace(m_sample->font(), m_sample->fontObject()->name()); });
}

bool CoverageMark::showMissing() const
{
    return m_asDrawnAction->isChecked();
}

void CoverageMark::setShowMissing(bool on)
{
    m_asDrawnAction->setChecked(on);
}

void CoverageMark::applyShowMissing()
{
    if (!m_sample)
        return;
    // Must come before the merging switch, which makes the sample lay out its text again.
    prepareFallbacks();
    m_sample->setFontMerging(!showMissing());
}

bool CoverageMark::eventFilter(QObject *watched, QEvent *event)
{
    // Catches fonts set on the sample directly. The event is only observed: the base class's
    // answer is returned, so the sample still handles it.
    if (watched == m_sample && event->type() == QEvent::FontChange && m_coverage)
        m_coverage->setFace(m_sample->font(), m_sample->fontObject()->name());
    return QWidget::eventFilter(watched, event);
}

// Runs before the sample lays out the characters, which is when Qt would build the lists
// itself, slowly.
void CoverageMark::prepareFallbacks()
{
    // While the face draws its own missing-glyph shapes no other font is consulted, so there is
    // nothing to prepare.
    if (showMissing() || !m_sample || !m_coverage)
        return;
    // The sample may still draw without fallback, about to turn it on.
    QFont merging = m_sample->font();
    // Only the NoFontMerging bit is cleared, on a copy, so the other style strategy flags still
    // count in the choice of fallbacks.
    merging.setStyleStrategy(QFont::StyleStrategy(merging.styleStrategy() & ~QFont::NoFontMerging));
    QList<char32_t> codePoints;
    for (const FaceCoverage::Missing &each : m_coverage->missing())
        codePoints.append(each.codePoint);
    FallbackFamilies::prepare(merging, codePoints);
}

QString CoverageMark::text() const
{
    return m_label->text();
}

QString CoverageMark::listOf(const FaceCoverage &coverage)
{
    const QList<FaceCoverage::Missing> missing = coverage.missing();
    QStringList listed;
    for (qsizetype i = 0; i < std::min<qsizetype>(missing.size(), listedCharacters); ++i) {
        const char32_t c = missing[i].codePoint;
        // Padded to at least four digits: 0x627 becomes 0627, while 0x1F600 keeps its five.
        const QString code = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
        listed << QStringLiteral("U+%1 %2").arg(code, shown(c));
    }
    // A few to a line, so that a long list stays a narrow tooltip.
    QString list;
    // The separator goes before an entry, so the list never ends in a comma. The seventh entry has
    // i = 6, and 6 % 6 == 0 starts a new line.
    for (qsizetype i = 0; i < listed.size(); ++i)
        list += (i == 0             ? QString()
                 : i % perLine == 0 ? QStringLiteral(",\n")
                                    : QStringLiteral(", ")) +
                listed[i];
    // With 15 missing characters, 12 are listed and this adds "3 more".
    if (missing.size() > listedCharacters)
        list += tr(", … and %n more", nullptr, int(missing.size() - listedCharacters));
    return list;
}

void CoverageMark::refresh()
{
    // When this is false m_sample is known to be set, which the branches below rely on.
    const bool empty = !m_sample || m_sample->document()->isEmpty();
    const int distinct = m_coverage ? m_coverage->distinctMissing() : 0;
    const bool installed = !m_coverage || m_coverage->faceInstalled();
    QString text;
    QString details;
    if (empty) {
        // An empty sample has nothing to say.
    } else if (!installed) {
        const QString family = m_sample->fontObject()->name();
        text = tr("%1 is not installed: another face is shown").arg(family);
        details = tr("The face %1 is not installed, so its characters cannot be "
                     "checked; the sample is drawn in a face the system chose.")
                      .arg(family);
    } else if (distinct > 0) {
        // The set of missing characters has just changed, so the lists are made ready for the new
        // ones.
        prepareFallbacks();
        // English has its own text for one; a translation gives every count its plural form.
        text = distinct == 1 ? tr("1 character not in this face")
                             : tr("%n characters not in this face", nullptr, distinct);
        const int times = m_coverage->occurrences();
        details = (times == 1 ? tr("Not in %1 (1 occurrence):\n%2")
                              : tr("Not in %1 (%n occurrences):\n%2", nullptr, times))
                      .arg(m_coverage->faceFamily(), listOf(*m_coverage));
    }
    m_label->setText(text);
    m_label->setToolTip(details);
    m_label->setAccessibleName(text);
    m_label->setAccessibleDescription(details);
    setAccessibleName(text.isEmpty() ? QString() : tr("%1, pane %2").arg(text).arg(m_pane));
    setAccessibleDescription(details);
    // Without the installed face there are no shapes of its own to show, so the choice is
    // withdrawn while the note stays.
    m_asDrawn->setVisible(installed);
    setVisible(!text.isEmpty());
}
