#include "AppIcon.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

namespace {

const int largeIconSize = 256;

QPixmap renderScalable()
{
    QImageReader reader(QStringLiteral(":/icons/quillmere.svg"));
    if (!reader.canRead()) {
        return {};
    }
    reader.setScaledSize(QSize(largeIconSize, largeIconSize));
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon appIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/quillmere-%1.png").arg(size), QSize(size, size));
    }
    const QPixmap large = renderScalable();
    if (!large.isNull()) {
        icon.addPixmap(large);
    }
    return icon;
}

void setUpAppIcon()
{
    QGuiApplication::setWindowIcon(appIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillmere.Quillmere"));
}
