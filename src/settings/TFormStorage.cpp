#include "TFormStorage.h"

#include "IniFile.h"
#include "PlacementReading.h"
#include "ScreenMetrics.h"
#include "SettingKeys.h"
#include "SettingsLocation.h"
#include "SettingsLog.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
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

TFormStorage::TFormStorage(QWidget *form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("FormStorage1"));
}

TFormStorage::~TFormStorage() = default;

QString TFormStorage::fileName() const
{
    return IniFileName.isEmpty() ? settingsFilePath() : IniFileName;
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
    for (auto it = StoredProps.crbegin(); it != StoredProps.crend(); ++it) {
        const qsizetype dot = it->indexOf(u'.');
        if (dot < 0)
            continue;
        const QString componentName = it->left(dot).trimmed();
        const QString propertyName = it->mid(dot + 1).trimmed();
        if (componentName.isEmpty() || propertyName.isEmpty())
            continue;
        QObject *component = nullptr;
        for (QObject *candidate : m_form->findChildren<QObject *>()) {
            if (candidate->objectName().compare(componentName, Qt::CaseInsensitive) == 0) {
                component = candidate;
                break;
            }
        }
        if (!component)
            continue;
        bound.prepend(StoredProperty(component, propertyName));
    }
    m_entries = bound;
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
            if (event->isAccepted() && Active)
                save();
            break;
        case QEvent::Paint:
            // Only a restored frame still waiting for its margins needs a look.
            if (m_pendingFrame.isValid())
                rememberNormalFrame();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            rememberNormalFrame();
            break;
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

void TFormStorage::rememberNormalFrame()
{
    if (!m_form || !m_form->isVisible())
        return;
    const Qt::WindowStates state = m_form->windowState();
    if (state & Qt::WindowMaximized)
        m_awaitingMaximized = false;
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // Restored maximised: until Qt reports the state, the frame seen is the
    // maximised one, not the normal rectangle.
    if (m_awaitingMaximized)
        return;
    if (m_pendingFrame.isValid() && !frameMarginsOf(m_form).isNull()) {
        // The frame is known now: give the restored rectangle its exact size.
        // The window manager may answer with another state's frame first, so
        // this is checked again until the frame matches, a few times at most.
        if (toDevicePixels(m_form->frameGeometry(), m_form) == m_pendingFrame ||
            m_frameCorrections >= maxFrameCorrections) {
            m_pendingFrame = QRect();
        } else {
            ++m_frameCorrections;
            applyNormalFrame(m_form, m_pendingFrame);
            return;
        }
    }
    m_normalFrame = toDevicePixels(m_form->frameGeometry(), m_form);
}

void TFormStorage::restore()
{
    if (!m_form)
        return;
    m_saved = false;
    const IniFile file(fileName());
    qCDebug(lcSettings, "Restoring the settings from %s", qUtf8Printable(file.filePath()));
    const QString section = sectionName();
    if (file.readInteger(section, SettingKeys::formVersion, 0) >= Version) {
        restorePlacement(file);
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
    }
    m_restored = true;
}

bool TFormStorage::save()
{
    if (!m_form || (Active && !m_restored))
        return false;
    IniFile file(fileName());
    const QString section = sectionName();
    file.writeInteger(section, SettingKeys::formVersion, Version);
    if (Options & (fpState | fpPosition))
        savePlacement(file);
    file.writeBool(section, SettingKeys::visible, m_destroying);
    for (const StoredProperty &entry : std::as_const(m_entries))
        entry.save(file, section);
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

WindowPlacement TFormStorage::currentPlacement() const
{
    WindowPlacement placement;
    placement.flags = 0;
    if (m_form->isMinimized())
        placement.showCmd = 2;
    else if (m_form->isMaximized())
        placement.showCmd = 3;
    else
        placement.showCmd = 1;
    placement.pixelsPerInch = currentScreenInfo(m_form).pixelsPerInch;
    QRect frame = m_normalFrame;
    if (!frame.isValid() || (m_form->isVisible() && placement.showCmd == 1))
        frame = toDevicePixels(m_form->frameGeometry(), m_form);
    if (!canPlaceWindows())
        frame.moveTopLeft(QPoint(-1, -1));
    placement.normalRect = {frame.left(), frame.top(), frame.left() + frame.width(),
                            frame.top() + frame.height()};
    return placement;
}

void TFormStorage::restorePlacement(const IniFile &file)
{
    const ScreenInfo screen = currentScreenInfo(m_form);
    const PlacementReading stored =
        readPlacement(file, sectionName(), currentPlacement(), screen.sizeInPixels);
    const auto &rect = stored.normalRect;
    const bool useStored = (Options & fpPosition) && stored.usePosition() && rect[2] > rect[0];
    const QRect designed = toDevicePixels(
        QRect(m_form->pos(), m_form->size().grownBy(expectedFrameMargins(m_form))), m_form);
    const QRect wanted =
        useStored ? QRect(QPoint(rect[0], rect[1]), QPoint(rect[2] - 1, rect[3] - 1)) : designed;
    // A window stored on a larger screen, or designed for one, is kept on
    // this one.
    const QRect frame = keptOnScreen(wanted, m_form);
    if ((useStored || frame != designed) && canPlaceWindows() && !applyNormalFrame(m_form, frame))
        m_pendingFrame = frame;
    if (!(Options & fpState) || !stored.state)
        return;
    switch (*stored.state) {
    case PlacementReading::State::Minimised:
        // The window shows normal and the program then minimises it, so that
        // restoring it later gives the normal window.
        m_form->setWindowState(Qt::WindowNoState);
        QTimer::singleShot(0, m_form, [form = m_form] {
            if (form)
                form->showMinimized();
        });
        break;
    case PlacementReading::State::Maximised:
        m_awaitingMaximized = true;
        m_form->setWindowState(Qt::WindowMaximized);
        break;
    case PlacementReading::State::Normal:
        m_form->setWindowState(Qt::WindowNoState);
        break;
    }
}

void TFormStorage::savePlacement(IniFile &file)
{
    writePlacement(file, sectionName(), currentPlacement(), currentScreenInfo(m_form).sizeInPixels);
}
