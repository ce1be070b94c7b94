/*
 * Puts a face's details into a dialog as HTML, and into a few plain lines for summary. setDetails
 * and setError each replace the whole text and decide whether the folder button can be used.
 * m_path, kept from the last details given, is what openFolder works from. Facts that are empty
 * are mostly left out of the HTML, and those listed as missing are named in one sentence instead.
 */
#include "FaceDetailsView.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString line(const QString &label, const QString &value)
{
    // Escaping makes a value such as "A <B>" show as written rather than be read as a tag. Both
    // parts go in through one arg call, so a "%2" inside the label is not taken for a place to
    // fill.
    return QStringLiteral("<b>%1</b> %2<br>").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}

QString listed(const QStringList &items)
{
    return items.isEmpty() ? FaceDetailsView::tr("none") : items.join(QStringLiteral(", "));
}

QString foundryOf(const FaceDetails &details)
{
    // Gives "name (vendor ABCD)" when both are known and either one alone otherwise. With neither
    // the result is empty, and html then leaves the line out.
    if (details.vendor.isEmpty())
        return details.foundry;
    const QString vendor =
        FaceDetailsView::tr("vendor %1").arg(QString::fromLatin1(details.vendor));
    return details.foundry.isEmpty() ? vendor
                                     : QStringLiteral("%1 (%2)").arg(details.foundry, vendor);
}

QString missingOf(const FaceDetails &details)
{
    // Expects at least one missing name, which html checks before calling. The result is plain
    // text that the caller has to escape.
    const QString names = details.missing.join(QStringLiteral(", "));
    if (details.namesDamaged)
        return FaceDetailsView::tr("The naming table (name) is damaged: the face's %1 cannot be "
                                   "read.")
            .arg(names);
    return FaceDetailsView::tr("The face does not give its %1.").arg(names);
}

// A folder opens only for a file on disk: a font Qt holds in memory has no folder.
bool isLocalFile(const QString &path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && !path.startsWith(QLatin1Char(':')) && file.isAbsolute() &&
           file.isFile();
}

} // namespace

FaceDetailsView::FaceDetailsView(int pane, QWidget *parent)
    : QDialog(parent), m_text(new QTextBrowser(this)),
      m_folder(new QPushButton(tr("Open containing folder"), this))
{
    setObjectName(QStringLiteral("FaceDetails%1").arg(pane));
    setWindowTitle(tr("Face details, pane %1").arg(pane));
    setModal(false);
    // Links such as the licence URL open in the desktop's browser instead of being loaded into
    // this view in place of the details.
    m_text->setOpenExternalLinks(true);
    m_text->setAccessibleName(tr("Face details, pane %1").arg(pane));
    // TextBrowserInteraction covers selecting with the mouse only, so selecting by keyboard is
    // added to let the text be copied without one.
    m_text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_folder, QDialogButtonBox::ActionRole);
    // The Close button has the reject role, so pressing it arrives as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_folder, &QPushButton::clicked, this, &FaceDetailsView::openFolder);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(520, 420);
}

void FaceDetailsView::setDetails(const FaceDetails &details)
{
    m_path = details.path;
    m_folder->setEnabled(isLocalFile(m_path));
    m_text->setHtml(html(details));
}

void FaceDetailsView::setError(const QString &message)
{
    // Forgets the former face, so that openFolder has no folder to open while a message is shown.
    m_path.clear();
    m_folder->setEnabled(false);
    // Plain text, so a message that contains angle brackets or ampersands appears unchanged.
    m_text->setPlainText(message);
}

QString FaceDetailsView::html(const FaceDetails &details)
{
    QString text = line(tr("File:"), details.path) + line(tr("Format:"), details.format);
    const std::pair<QString, QString> named[] = {{tr("Version:"), details.version},
                                                 {tr("Designer:"), details.designer},
                                                 {tr("Foundry:"), foundryOf(details)},
                                                 {tr("Licence:"), details.licence}};
    // An empty value drops its whole line, label included.
    for (const auto &[label, value] : named)
        if (!value.isEmpty())
            text += line(label, value);
    if (!details.licenceUrl.isEmpty())
        text += QStringLiteral("<b>%1</b> <a href=\"%2\">%2</a><br>")
                    .arg(tr("Licence URL:").toHtmlEscaped(), details.licenceUrl.toHtmlEscaped());
    if (!details.missing.isEmpty())
        text += missingOf(details).toHtmlEscaped() + QStringLiteral("<br>");
    // These lines appear for every face; an empty list reads "none", which tells the user that the
    // face has no such entries.
    text += line(tr("Glyphs:"), QString::number(details.glyphs)) +
            line(tr("Scripts:"), listed(details.scripts)) +
            line(tr("Layout scripts:"), listed(details.layoutScripts)) +
            line(tr("Features:"), listed(details.features));
    if (!details.axes.isEmpty())
        text += line(tr("Axes:"), details.axes.join(QStringLiteral("; ")));
    return text;
}

QString FaceDetailsView::summary(const FaceDetails &details)
{
    // The path line is always there, while version and designer are added only when the face gives
    // them.
    QStringList lines{tr("File: %1").arg(details.path)};
    if (!details.version.isEmpty())
        lines << tr("Version: %1").arg(details.version);
    if (!details.designer.isEmpty())
        lines << tr("Designer: %1").arg(details.designer);
    return lines.join(QLatin1Char('\n'));
}

void FaceDetailsView::openFolder()
{
    // Checked again at the click, because the file may have been moved or deleted since setDetails
    // enabled the button. For /fonts/a.ttf this opens /fonts.
    if (isLocalFile(m_path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_path).absolutePath()));
}
