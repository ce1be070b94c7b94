/*
 * Runs Qt's colour dialog around colours kept in memory for the whole process. execute() redirects
 * Qt's settings, hands the kept custom colours to Qt, runs the dialog, and copies the results back
 * only after a confirmation. The custom colours and the runner are function-level statics shared
 * by all instances, while the chosen colour belongs to each object.
 */
#include "TColorDialog.h"

#include "ChangeValue.h"
#include "QtColor.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>

#include <array>

namespace {

std::array<QRgb, TColorDialog::customColorCount> &runCustomColors()
{
    static std::array<QRgb, TColorDialog::customColorCount> colors = [] {
        std::array<QRgb, TColorDialog::customColorCount> white;
        white.fill(qRgb(255, 255, 255));
        return white;
    }();
    return colors;
}

TColorDialog::Runner &runner()
{
    static TColorDialog::Runner instance;
    return instance;
}

// Qt's colour dialog loads its custom colours from the user's "QtProject"
// settings when first used and saves them whenever a dialog goes away. While a
// guard lives, those settings point into /dev/null, which can be neither read
// nor created, so no such file is read or written; the paths come back after.
class NoQtProjectSettings {
public:
    NoQtProjectSettings()
    {
        for (const Place &place : places()) {
            // The folder must be read before setPath() replaces it. Entries are saved in the order
            // of places(), which the destructor relies on to pair them again.
            m_saved.append(currentFolder(place));
            QSettings::setPath(place.format, place.scope, QStringLiteral("/dev/null"));
        }
    }
    ~NoQtProjectSettings()
    {
        const QList<Place> all = places();
        for (qsizetype i = 0; i < all.size(); ++i)
            QSettings::setPath(all[i].format, all[i].scope, m_saved[i]);
    }
    NoQtProjectSettings(const NoQtProjectSettings &) = delete;
    NoQtProjectSettings &operator=(const NoQtProjectSettings &) = delete;

private:
    struct Place {
        QSettings::Format format;
        QSettings::Scope scope;
    };

    static QList<Place> places()
    {
        return {{QSettings::NativeFormat, QSettings::UserScope},
                {QSettings::NativeFormat, QSettings::SystemScope},
                {QSettings::IniFormat, QSettings::UserScope},
                {QSettings::IniFormat, QSettings::SystemScope}};
    }

    static QString currentFolder(const Place &place)
    {
        // With an organisation name alone, the settings file lies directly in the format's folder,
        // so the file's parent is the path to restore.
        const QSettings probe(place.format, place.scope, QStringLiteral("quillmere-probe"));
        return QFileInfo(probe.fileName()).absolutePath();
    }

    QList<QString> m_saved;
};

// Centred across the active window's monitor and a third of the way down, once
// the dialog has its final size, just before it appears.
class DialogPlacer : public QObject {
public:
    // The dialog becomes the parent and deletes this object with itself.
    explicit DialogPlacer(QWidget *dialog) : QObject(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            place(static_cast<QWidget *>(watched));
        // The event is only observed; the dialog still handles it.
        return false;
    }

private:
    static void place(QWidget *dialog)
    {
        QWidget *active = QApplication::activeWindow();
        QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QSize size = dialog->frameGeometry().size();
        // On a 1920 by 1080 area at the origin, a 520 by 480 dialog goes to x = 700, y = 200.
        // Adding the area's origin keeps it on the right monitor when there are several.
        dialog->move(area.x() + (area.width() - size.width()) / 2,
                     area.y() + (area.height() - size.height()) / 3);
    }
};

} // namespace

TColorDialog::TColorDialog(QObject *parent) : QObject(parent) {}

void TColorDialog::setColor(TColor color)
{
    if (changeValue(m_color, color))
        emit ColorChanged();
}

QColor TColorDialog::customColor(int index)
{
    // An index out of range gives an invalid colour rather than white.
    if (index < 0 || index >= customColorCount)
        return QColor();
    return QColor::fromRgb(runCustomColors()[index]);
}

void TColorDialog::setRunner(Runner runner)
{
    ::runner() = std::move(runner);
}

bool TColorDialog::runDialog(QColorDialog &dialog)
{
    if (::runner())
        return ::runner()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

bool TColorDialog::execute()
{
    // Declared first so that it outlives the dialog.
    const NoQtProjectSettings guard;
    auto &custom = runCustomColors();
    for (int i = 0; i < customColorCount; ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgb(custom[i]));
    bool confirmed = false;
    QColor chosen;
    {
        // The inner block destroys the dialog while the guard still stands, so the save made on
        // its way out is redirected too. The chosen colour is read before that.
        QColorDialog dialog(toQColor(m_color), QApplication::activeWindow());
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        new DialogPlacer(&dialog);
        confirmed = runDialog(dialog);
        chosen = dialog.currentColor();
    }
    // Qt may now hold edited custom colours, but the next execute() overwrites them with the kept
    // ones.
    if (!confirmed)
        return false;
    for (int i = 0; i < customColorCount; ++i)
        custom[i] = QColorDialog::customColor(i).rgb();
    // The choice is stored as an explicit colour, so confirming an untouched system colour
    // replaces it with its current RGB value.
    setColor(fromQColor(chosen));
    return true;
}
