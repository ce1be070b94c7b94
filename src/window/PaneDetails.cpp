/*
 * Finds the file behind the face that the sample's font asks for and hands its details to a window
 * or a tooltip. Both ways go through currentDetails, which reads the font afresh at each call, so
 * nothing is cached that a face change could make stale. An event filter on the chooser and the
 * sample answers tooltip requests and keeps a visible window up to date.
 */
#include "PaneDetails.h"

#include "FaceDetailsView.h"
#include "Pane.h"
#include "ProofFaceSource.h"
#include "TFont.h"
#include "TFontComboBox.h"
#include "TMemo.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// The web font format a file was unpacked from: the bytes a proof holds are already sfnt.
QString packingOfFile(const QString &path)
{
    // An empty path, a missing file or a directory gives an empty string, the same as a file that
    // cannot be opened.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? packingOf(file.read(4)) : QString();
}

} // namespace

PaneDetails::PaneDetails(const Pane &pane, int number, QObject *parent)
    : QObject(parent), m_sample(pane.sample), m_chooser(pane.chooser), m_number(number),
      m_action(new QAction(tr("Face details…"), this))
{
    m_action->setObjectName(QStringLiteral("FaceDetailsAction%1").arg(number));
    connect(m_action, &QAction::triggered, this, &PaneDetails::showView);
    m_sample->addContextAction(m_action);
    m_chooser->installEventFilter(this);
    m_sample->installEventFilter(this);
}

// Sets just one of the two outputs: *details when it returns true, *error when it returns false.
// Callers must check the result before they read either.
bool PaneDetails::currentDetails(FaceDetails *details, QString *error) const
{
    const TFont &font = *m_sample->fontObject();
    const ProofSource source = faceFileFor(font.name(), font.style().testFlag(TFont::fsBold),
                                           font.style().testFlag(TFont::fsItalic));
    if (!source.face) {
        *error = source.error;
        return false;
    }
    *details = detailsOf(*source.face, source.path, source.index, packingOfFile(source.path));
    return true;
}

FaceDetailsView *PaneDetails::view() const
{
    return m_view;
}

void PaneDetails::showView()
{
    // The view is made on first use with the sample's top-level window as parent, and is made
    // again if it has been deleted since. refreshView uses m_view unchecked, so this has to come
    // before it.
    if (!m_view)
        m_view = new FaceDetailsView(m_number, m_sample->window());
    refreshView();
    m_view->show();
    m_view->raise();
    m_view->activateWindow();
}

void PaneDetails::refreshView()
{
    FaceDetails details;
    QString error;
    if (currentDetails(&details, &error))
        m_view->setDetails(details);
    else
        m_view->setError(error);
}

QString PaneDetails::summary() const
{
    FaceDetails details;
    QString error;
    return currentDetails(&details, &error) ? FaceDetailsView::summary(details) : error;
}

bool PaneDetails::eventFilter(QObject *watched, QEvent *event)
{
    // The chooser's own tooltip stays empty: the summary is made when the tooltip is asked for.
    if (watched == m_chooser && event->type() == QEvent::ToolTip &&
        m_chooser->toolTip().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), summary(), m_chooser);
        // Returning true ends the event here, so the chooser does not handle the request itself.
        return true;
    }
    // A hidden view is left as it is, since showView refreshes it before showing it again. The
    // event still goes on to the sample.
    if (watched == m_sample && event->type() == QEvent::FontChange && m_view && m_view->isVisible())
        refreshView();
    return QObject::eventFilter(watched, event);
}
