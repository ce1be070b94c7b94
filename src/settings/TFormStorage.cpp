#include "TFormStorage.h"

#include "FormPlacement.h"
#include "IniFile.h"
#include "PlacementReading.h"
#include "QtPlacementWindow.h"
#include "ScreenMetrics.h"
#include "SettingKeys.h"
#include "SettingsLocation.h"
#include "SettingsLog.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QScopeGuard>
#include <QWidget>
#include <exception>

// Placement on Linux. Qt 6 on X11 keeps the logical dots per inch at 96 and
// shows display scaling as the device pixel ratio. The file holds the window
// in device pixels: "PixelsPerInch" is 96 x that ratio (the effective pixels
// per inch), the screen-size suffix is the primary screen's size in device
// pixels, "NormPos" is the outer frame of the normal window in device pixels,
// and font heights are device pixels at the effective pixels per inch (the
// point size is what survives a change of scaling). A changed scaling changes
// "PixelsPerInch", so the stored position is not used and the window opens at
// its designed place, always on screen. The layout's own sizes (pane heights,
// toolbar widths) are Qt's logical pixels, the same at every scaling.
// The window system has no minimised or maximised positions here; they are
// written as -1. Where it cannot place windows (Wayland) only the size is
// applied.

TFormStorage::TFormStorage(QWidget *form)
    : QObject(form), m_form(form), m_window(std::make_unique<QtPlacementWindow>(form)),
      m_placement(std::make_unique<FormPlacement>(*m_window))
{
    setObjectName(QStringLiteral("FormStorage1"));
}

TFormStorage::~TFormStorage() = default;

QString TFormStorage::fileName() const
{
    return nativeFileName().displayName();
}

// The path as the system's bytes: the settings folder may have a name that is not UTF-8.
NativePath TFormStorage::nativeFileName() const
{
    return IniFileName.isEmpty() ? nativeSettingsFilePath() : NativePath::fromPath(IniFileName);
}

QString TFormStorage::sectionName() const
{
    const QString className =
        m_form ? QString::fromLatin1(m_form->metaObject()->className()) : QString();
    return SettingKeys::mainSection(className, IniSection);
}

void TFormStorage::bind()
{
    if (!m_form)
        return;
    m_form->installEventFilter(this);
    QList<StoredProperty> bound;
    const QList<QObject *> candidates = m_form->findChildren<QObject *>();
    for (auto it = StoredProps.crbegin(); it != StoredProps.crend(); ++it) {
        const qsizetype dot = it->indexOf(u'.');
        if (dot < 0)
            continue;
        const QString componentName = it->left(dot).trimmed();
        const QString propertyName = it->mid(dot + 1).trimmed();
        if (componentName.isEmpty() || propertyName.isEmpty())
            continue;
        QObject *component = nullptr;
        for (QObject *candidate : candidates) {
            if (candidate->objectName().compare(componentName, Qt::CaseInsensitive) == 0) {
                component = candidate;
                break;
            }
        }
        if (!component)
            continue;
        StoredProperty entry(component, propertyName);
        // A property the store would silently skip is an error in the window's list.
        if (const QString error = entry.bindingError(); !error.isEmpty())
            qFatal("The stored setting \"%s\" cannot be bound: %s", qUtf8Printable(*it),
                   qUtf8Printable(error));
        bound.prepend(entry);
    }
    m_entries = bound;
}

void TFormStorage::addSection(Section section)
{
    m_sections.append(std::move(section));
}

bool TFormStorage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form) {
        switch (event->type()) {
        case QEvent::Show:
            if (!m_shownOnce) {
                m_shownOnce = true;
                restore();
            }
            break;
        case QEvent::Close:
            // The window answers the close question first (a filter runs before
            // the window's own handler); only a close it accepts is saved.
            static_cast<QObject *>(m_form.data())->event(event);
            if (event->isAccepted() && Active)
                save();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TFormStorage::formDestroying()
{
    if (Active && !m_saved) {
        m_destroying = true;
        save();
        m_destroying = false;
    }
}

void TFormStorage::restore()
{
    if (!m_form)
        return;
    m_saved = false;
    m_file = std::make_unique<IniFile>(nativeFileName());
    const IniFile &file = *m_file;
    qCDebug(lcSettings, "Restoring the settings from %s", qUtf8Printable(file.filePath()));
    const QString section = sectionName();
    if (file.readInteger(section, SettingKeys::formVersion, 0) >= Version) {
        restorePlacement(file);
        emit restoringSettings();
        const auto finished = qScopeGuard([this] { emit settingsRestored(); });
        for (const StoredProperty &entry : std::as_const(m_entries)) {
            try {
                entry.restore(file, section);
            } catch (const std::exception &error) {
                // A setting that cannot be restored keeps its value.
                qCWarning(lcSettings, "Could not restore the settings of %s: %s",
                          entry.component() ? qUtf8Printable(entry.component()->objectName()) : "",
                          error.what());
            }
        }
        for (const Section &each : std::as_const(m_sections))
            each.restore(file);
    }
    m_restored = true;
}

bool TFormStorage::save()
{
    if (!m_form || (Active && !m_restored))
        return false;
    if (ReadOnly) {
        qCDebug(lcSettings, "Not saving to %s: read-only", qUtf8Printable(fileName()));
        m_saved = true;
        return true;
    }
    // What the restore read is saved over, unless the file changed on disk since.
    const NativePath path = nativeFileName();
    if (!m_file || m_file->nativePath() != path || !m_file->isUnchangedOnDisk())
        m_file = std::make_unique<IniFile>(path);
    IniFile &file = *m_file;
    const QString section = sectionName();
    keepIgnoredFile(file, section);
    file.writeInteger(section, SettingKeys::formVersion, Version);
    if (Options & (fpState | fpPosition))
        savePlacement(file);
    file.writeBool(section, SettingKeys::visible, m_destroying);
    for (const StoredProperty &entry : std::as_const(m_entries))
        entry.save(file, section);
    for (const Section &each : std::as_const(m_sections))
        each.save(file);
    if (!file.commit()) {
        qCWarning(lcSettings, "Could not save the settings to %s: %s",
                  qUtf8Printable(file.filePath()), qUtf8Printable(file.failureReason()));
        if (reportError)
            reportError(file.errorString());
        return false;
    }
    qCDebug(lcSettings, "Saved the settings to %s", qUtf8Printable(file.filePath()));
    m_saved = true;
    return true;
}

// A file whose version made the restore ignore it is kept beside the new one, so that the
// save does not erase what it holds.
void TFormStorage::keepIgnoredFile(IniFile &file, const QString &section) const
{
    const qint32 stored = file.readInteger(section, SettingKeys::formVersion, 0);
    if (stored >= Version)
        return;
    file.keepReplacedFile(QStringLiteral("its FormVersion %1 is below %2, so it was not restored")
                              .arg(stored)
                              .arg(Version));
}

WindowPlacement TFormStorage::currentPlacement()
{
    WindowPlacement placement = m_placement->placement();
    placement.pixelsPerInch = currentScreenInfo(m_form).pixelsPerInch;
    return placement;
}

void TFormStorage::restorePlacement(const IniFile &file)
{
    const PlacementReading stored = readPlacement(file, sectionName(), currentPlacement(),
                                                  currentScreenInfo(m_form).sizeInPixels);
    FormPlacement::Restoring what;
    what.position = Options.testFlag(fpPosition);
    what.state = Options.testFlag(fpState);
    // A third of the designed size is the least a restored window keeps.
    what.smallestClient = toDevicePixels(QRect(QPoint(), m_form->size() / 3), m_form).size();
    m_placement->restore(stored, what);
}

void TFormStorage::savePlacement(IniFile &file)
{
    writePlacement(file, sectionName(), currentPlacement(), currentScreenInfo(m_form).sizeInPixels);
}
