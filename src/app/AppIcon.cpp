/*
 * Supplies the application's window icon, either as a fixed set of drawn images or through an icon
 * engine that makes a square image for whatever size is asked. The engine's requests all end in
 * one lookup: an exact drawn image if there is one, then the pixmap cache, then an SVG rendering,
 * and last a scaled drawn image. Start-up can set the drawn sizes alone, and a later call replaces
 * them with the engine's icon.
 */
#include "AppIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <iterator>

namespace {

// The drawn images, used at exactly their size.
constexpr int drawnSizes[] = {16, 32, 48};

QString drawnImage(int size)
{
    return QStringLiteral(":/icons/quillmere-%1.png").arg(size);
}

// The drawing for a size: the pixel-aligned small drawings for small sizes, the scalable one
// otherwise.
QString scalableSource(int size)
{
    if (size < 24)
        return QStringLiteral(":/icons/quillmere-16.svg");
    if (size < 40)
        return QStringLiteral(":/icons/quillmere-32.svg");
    return QStringLiteral(":/icons/quillmere.svg");
}

QPixmap iconPixmap(int size)
{
    if (std::ranges::find(drawnSizes, size) != std::end(drawnSizes))
        return QPixmap(drawnImage(size));
    // The size alone is the key, which suffices because the engine ignores mode and state.
    const QString key = QStringLiteral("quillmere-icon-%1").arg(size);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(scalableSource(size));
    if (reader.canRead()) {
        // Set before the read, so the SVG is rendered at this size instead of being resampled
        // afterwards.
        reader.setScaledSize(QSize(size, size));
        pixmap = QPixmap::fromImage(reader.read());
    }
    // Also reached when the reader accepted the file but the read failed.
    if (pixmap.isNull()) {
        // Without Qt's SVG plugin: the nearest drawn image, scaled.
        const int nearest = size <= 24 ? 16 : size <= 40 ? 32 : 48;
        pixmap = QPixmap(drawnImage(nearest))
                     .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

class AppIconEngine : public QIconEngine {
public:
    QIconEngine *clone() const override { return new AppIconEngine; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : {16, 24, 32, 48, 64, 96, 128, 256, 512})
            sizes << QSize(size, size);
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // The shorter side decides: a request for 48 by 32 gives 32 by 32.
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return iconPixmap(std::min(size.width(), size.height()));
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        // A 32-pixel rect at ratio 1.5 fetches the 48-pixel image; setting the ratio on it makes
        // it cover 32 logical pixels again.
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), image);
    }
};

} // namespace

QIcon appIcon()
{
    // The QIcon takes ownership of the engine.
    return QIcon(new AppIconEngine);
}

QIcon appIconDrawnSizes()
{
    QIcon icon;
    for (const int size : drawnSizes)
        icon.addFile(drawnImage(size), QSize(size, size));
    return icon;
}

void setUpAppIcon(AppIconSizes sizes)
{
    QGuiApplication::setWindowIcon(sizes == AppIconSizes::All ? appIcon() : appIconDrawnSizes());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillmere.Quillmere"));
}

void completeAppIcon()
{
    QGuiApplication::setWindowIcon(appIcon());
}
