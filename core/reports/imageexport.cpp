/*
 * Draws prepared pages into RGB images and saves them as one picture file per page. pageImage()
 * scales millimetres to pixels and lets paintPage() draw; itemImage() wraps a single item in a
 * page of its own size and reuses that path. exportImages() draws, names and writes one page at a
 * time, through giflib for GIF and Qt's image writer for the other formats. A failure ends the run
 * with ReportError, and files of earlier pages stay on disk.
 */
#include "core/reports/imageexport.h"

#include "core/reports/reporterror.h"
#include "core/reports/reportrenderer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QImageWriter>
#include <QPainter>

#include <gif_lib.h>

#include <cmath>
#include <vector>

namespace pos::reports {

namespace {

// Qt reads GIF but does not write it, so giflib encodes the page here. An existing file at path is
// overwritten.
void writeGif(const QImage &source, const QString &path)
{
    const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> table = image.colorTable();
    // GifMakeMapObject() takes only a power of two as its count, so a shorter palette is padded
    // with black up to 256 entries.
    std::vector<GifColorType> colors(256, GifColorType{0, 0, 0});
    for (int i = 0; i < table.size() && i < 256; ++i)
        colors[i] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])), GifByteType(qBlue(table[i]))};
    int error = 0;
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif)
        throw ReportError(QCoreApplication::translate("ImageExport", "Cannot write %1: %2").arg(path, QString::fromLatin1(GifErrorString(error))));
    ColorMapObject *map = GifMakeMapObject(256, colors.data());
    bool ok = map && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(image.width());
    for (int y = 0; ok && y < image.height(); ++y) {
        const uchar *src = image.constScanLine(y);
        // Copies the width only: QImage pads its scan lines to four bytes, so a row of 1241 pixels
        // occupies 1244.
        std::copy(src, src + image.width(), line.begin());
        ok = EGifPutLine(gif, line.data(), image.width()) == GIF_OK;
    }
    // The error must be read before EGifCloseFile() releases gif. Closing also runs after a failed
    // write, and its own error counts only when nothing failed earlier.
    if (!ok)
        error = gif->Error;
    int closeError = 0;
    if (EGifCloseFile(gif, &closeError) != GIF_OK && ok) {
        ok = false;
        error = closeError;
    }
    if (map)
        GifFreeMapObject(map);
    if (!ok)
        throw ReportError(QCoreApplication::translate("ImageExport", "Cannot write %1: %2").arg(path, QString::fromLatin1(GifErrorString(error))));
}

// Only the last suffix is split off: page 3 of "out/bill.v2.bmp" becomes "out/bill.v2_3.bmp".
QString pagePath(const QString &path, int page)
{
    if (page == 1)
        return path;
    const QFileInfo info(path);
    const QString name = info.completeBaseName() + QStringLiteral("_%1").arg(page)
                         + (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
    return info.dir().filePath(name);
}

} // namespace

QImage pageImage(const PreparedPage &page, int dpi)
{
    // Pixels per millimetre. At 150 dpi k is about 5.906, so a page of 210 x 297 mm becomes 1241 x
    // 1754 pixels. Rounding up keeps the last partial pixel, and the minimum of 1 avoids a null
    // image, which cannot be painted on.
    const qreal k = dpi / 25.4;
    const QSize size(std::max(1, int(std::ceil(page.size.width() * k))), std::max(1, int(std::ceil(page.size.height() * k))));
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, k);
    painter.end();
    return image;
}

QImage itemImage(const PreparedItem &item, int dpi)
{
    PreparedPage page;
    page.size = item.rect.size();
    // Works on a copy moved to the origin; at its old place on paper the item would fall outside
    // the small page.
    PreparedItem moved = item;
    moved.rect.moveTopLeft(QPointF(0, 0));
    page.items.append(moved);
    return pageImage(page, dpi);
}

QStringList exportImages(const PreparedReport &report, ExportFormat format, const QString &path,
                         const ExportProgress &progress)
{
    QByteArray qtFormat;
    switch (format) {
    case ExportFormat::Bmp: qtFormat = "bmp"; break;
    case ExportFormat::Jpeg: qtFormat = "jpeg"; break;
    case ExportFormat::Tiff: qtFormat = "tiff"; break;
    case ExportFormat::Gif: break;
    default: throw ReportError(QCoreApplication::translate("ImageExport", "Not a picture format"));
    }
    // GIF leaves qtFormat empty and skips this test. It runs before the first page, so a missing
    // plug-in leaves no files behind.
    if (!qtFormat.isEmpty() && !QImageWriter::supportedImageFormats().contains(qtFormat))
        throw ReportError(QStringLiteral("Pictures in the %1 format cannot be written here: its image plug-in is not installed")
                              .arg(QString::fromLatin1(qtFormat).toUpper()));
    QStringList written;
    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        const QImage image = pageImage(report.pages[i]);
        const QString file = pagePath(path, i + 1);
        if (format == ExportFormat::Gif) {
            writeGif(image, file);
        } else {
            QImageWriter writer(file, qtFormat);
            if (format == ExportFormat::Jpeg)
                writer.setQuality(90);
            if (!writer.write(image))
                throw ReportError(QCoreApplication::translate("ImageExport", "Cannot write %1: %2").arg(file, writer.errorString()));
        }
        written << file;
        if (progress)
            progress(i + 1, count);
    }
    return written;
}

} // namespace pos::reports
