#include "PageWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

// Larger images cannot be made: QImage counts bytes in 32 bits.
constexpr qint64 maxImagePixels = qint64(1) << 28;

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
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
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
