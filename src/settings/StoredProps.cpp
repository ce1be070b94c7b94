/*
 * Supplies the fixed list of component properties kept for the main window, as strings in the form
 * that TFormStorage::bind splits at the first dot.
 */
#include "StoredProps.h"

QStringList mainWindowStoredProps()
{
    // Moving an entry changes when its property is set relative to the others. Component names are
    // matched to object names ignoring case; bind skips an entry whose component is not found, but
    // ends the program through qFatal if the component lacks the property.
    return {
        QStringLiteral("fontlist1.FontName"), QStringLiteral("fontlist2.FontName"),
        QStringLiteral("fontlist3.FontName"), QStringLiteral("Panel1.Height"),
        QStringLiteral("Panel2.Height"),      QStringLiteral("Panel3.Height"),
        QStringLiteral("Size1.Value"),        QStringLiteral("Size2.Value"),
        QStringLiteral("Size3.Value"),        QStringLiteral("Text1.Lines"),
        QStringLiteral("Text3.Lines"),        QStringLiteral("Text2.Lines"),
        QStringLiteral("Background1.Color"),  QStringLiteral("Background2.Color"),
        QStringLiteral("Background3.Color"),  QStringLiteral("Background1.Font"),
        QStringLiteral("Background2.Font"),   QStringLiteral("Background3.Font"),
        QStringLiteral("Foreground1.Font"),   QStringLiteral("Foreground2.Font"),
        QStringLiteral("Foregrounf3.Font"),   QStringLiteral("Foreground1.Color"),
        QStringLiteral("Foreground2.Color"),  QStringLiteral("Foregrounf3.Color"),
        QStringLiteral("Text1.Color"),        QStringLiteral("Text2.Color"),
        QStringLiteral("Text3.Color"),        QStringLiteral("Text1.Font"),
        QStringLiteral("Text2.Font"),         QStringLiteral("Text3.Font"),
        QStringLiteral("Panel4.Width"),       QStringLiteral("Panel5.Width"),
        QStringLiteral("Panel6.Width"),
    };
}
