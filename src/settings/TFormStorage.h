#pragma once

#include "StoredProperty.h"

#include <QFlags>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>

class FormPlacement;
class IniFile;
class QtPlacementWindow;
struct NativePath;
class QWidget;
struct WindowPlacement;

// The settings store that sits on a window: it binds to the window once its
// layout has been read, restores the placement and the stored settings while
// the window is first shown, and saves them when the window is asked to close
// or, failing that, while it is destroyed.
class TFormStorage : public QObject {
    Q_OBJECT

public:
    enum TPlacementOption { fpState = 0x1, fpPosition = 0x2 };
    Q_DECLARE_FLAGS(TPlacementOptions, TPlacementOption)

    explicit TFormStorage(QWidget *form);
    ~TFormStorage() override;

    bool Active = true;
    TPlacementOptions Options = TPlacementOptions(fpState | fpPosition);
    QString IniFileName;
    QString IniSection;
    int Version = 0;
    QStringList StoredProps;
    // Another program saves to the same file: restore as usual, but let
    // every save do nothing and succeed, without a word to the user.
    bool ReadOnly = false;

    // Resolves the stored-settings entries to the window's components and
    // takes over its show and close events. An entry whose component lacks the
    // property, or whose property the store cannot write, ends the program
    // with a message that names both.
    void bind();
    // The window calls this first thing in its destructor, while its
    // components still exist.
    void formDestroying();

    bool isRestored() const { return m_restored; }
    bool isSaved() const { return m_saved; }
    int boundEntryCount() const { return int(m_entries.size()); }

    // The settings file's full path.
    QString fileName() const;
    // The main section: IniSection, or the window's class name.
    QString sectionName() const;

    // State the main section has never held lives in sections of its own: each
    // restore reads them after the stored properties, and each save has them
    // write theirs before the file is committed. A section writes nothing for
    // its defaults (and removes what it wrote before), so a file without such
    // state stays exactly as it was.
    struct Section {
        std::function<void(const IniFile &)> restore;
        std::function<void(IniFile &)> save;
    };
    void addSection(Section section);

    // How a failed save is reported to the user; the window shows it in its
    // error box. The failure is logged either way.
    std::function<void(const QString &)> reportError;

    void restore();
    bool save();

signals:
    // Around the restore of the stored settings, once the placement is
    // restored; settingsRestored follows whatever the restore met.
    void restoringSettings();
    void settingsRestored();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restorePlacement(const IniFile &file);
    void savePlacement(IniFile &file);
    void keepIgnoredFile(IniFile &file, const QString &section) const;
    NativePath nativeFileName() const;
    WindowPlacement currentPlacement();

    QPointer<QWidget> m_form;
    std::unique_ptr<IniFile> m_file; // as the restore read it, then as the last save left it
    QList<StoredProperty> m_entries;
    QList<Section> m_sections;
    bool m_restored = false;
    bool m_saved = false;
    bool m_destroying = false;
    bool m_shownOnce = false;
    std::unique_ptr<QtPlacementWindow> m_window;
    std::unique_ptr<FormPlacement> m_placement;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFormStorage::TPlacementOptions)
