#include "PageWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

// Larger images cannot be made: QImage counts bytes in 32 bits.
constexpr qint64 maxImagePixels = qint64(1) << 28;
// The PNG writer's quality picks zlib's level: 80 is the fastest that compresses.
constexpr int pngQuality = 80;

// The image's grey levels when it has no colour; nothing when it has. Qt's own conversion
// goes through colour spaces, many times slower than taking one channel of a grey pixel.
std::optional<QImage> greyLevelsOf(const QImage &image)
{
    QImage grey(image.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return std::nullopt;
    for (int y = 0; y < image.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *to = grey.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = from[x];
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return std::nullopt;
            to[x] = uchar(qRed(pixel));
        }
    }
    return grey;
}

QString pngOf(const Page &page, double scale, QByteArray *bytes)
{
    const QSize size = (page.size() * scale).toSize();
    if (qint64(size.width()) * size.height() > maxImagePixels)
        return QCoreApplication::translate("PageWriter",
                                           "an image of %1 \u00d7 %2 pixels is too large")
            .arg(size.width())
            .arg(size.height());
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return QCoreApplication::translate("PageWriter",
                                           "no memory for an image of %1 \u00d7 %2 pixels")
            .arg(size.width())
            .arg(size.height());
    QPainter painter(&image);
    painter.scale(scale, scale);
    page.paint(painter);
    painter.end();
    // A page without colour is written as grey levels, a third of the bytes to compress;
    // zlib's faster levels compress text on white about as well as its default does.
    const std::optional<QImage> grey = greyLevelsOf(image);
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(pngQuality);
    writer.write(grey ? *grey : image);
    return {};
}

// Blanks a dictionary entry's value in place, so that every offset the file records holds.
void blankEntry(QByteArray &pdf, const QRegularExpression &entry)
{
    QString text = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &match : entry.globalMatch(text))
        pdf.replace(match.capturedStart(), match.capturedLength(),
                    QByteArray(match.capturedLength(), ' '));
}

QString pdfOf(const Page &page, QByteArray *bytes)
{
    {
        QBuffer buffer(bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Quillmere"));
        writer.setTitle(QStringLiteral("Comparison"));
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(page.size(), QPageSize::Point));
        // Without metadata of its own the writer makes some with the date and a random ID.
        writer.setDocumentXmpMetadata(QByteArray());
        QPainter painter(&writer);
        page.paint(painter);
    }
    blankEntry(*bytes, QRegularExpression(QStringLiteral("/CreationDate \\(D:[^)]*\\)")));
    blankEntry(*bytes,
               QRegularExpression(QStringLiteral("/ID \\[<[0-9a-fA-F]*> ?<[0-9a-fA-F]*>\\]")));
    return {};
}

QString svgOf(const Page &page, QByteArray *bytes)
{
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(page.size().toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), page.size()));
    generator.setTitle(QStringLiteral("Comparison"));
    QPainter painter(&generator);
    page.paint(painter);
    return {};
}

} // namespace

std::optional<PageFormat> pageFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return PageFormat::Png;
    if (suffix == u"pdf")
        return PageFormat::Pdf;
    if (suffix == u"svg")
        return PageFormat::Svg;
    return std::nullopt;
}

QString writePage(const Page &page, const QString &path, double scale)
{
    QByteArray bytes;
    QString problem;
    switch (pageFormatOf(path).value_or(PageFormat::Png)) {
    case PageFormat::Png:
        problem = pngOf(page, scale, &bytes);
        break;
    case PageFormat::Pdf:
        problem = pdfOf(page, &bytes);
        break;
    case PageFormat::Svg:
        problem = svgOf(page, &bytes);
        break;
    }
    if (!problem.isEmpty())
        return problem;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}
