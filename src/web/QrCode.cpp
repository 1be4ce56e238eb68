/*
 * Turns the inherited QR matrix into files: a grayscale image, a PNG encoded from that image, or
 * an SVG drawn as one path. Each output surrounds the modules with QuietZone white modules on
 * every side, and a null code gives an empty result.
 */
#include "web/QrCode.h"

#include <QBuffer>
#include <QPainter>

QImage TQrCode::image(int moduleSize) const {
    if (isNull() || moduleSize < 1)
        return {};
    // With a 21-module code, the four-module zone and moduleSize 8, the side is (21 + 8) * 8 = 232
    // pixels.
    const int side = (size() + 2 * QuietZone) * moduleSize;
    QImage img(side, side, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    QPainter painter(&img);
    for (int y = 0; y < size(); ++y)
        for (int x = 0; x < size(); ++x)
            if (dark(x, y))
                painter.fillRect((x + QuietZone) * moduleSize, (y + QuietZone) * moduleSize,
                                 moduleSize, moduleSize, Qt::black);
    painter.end();
    return img;
}

QByteArray TQrCode::png(int moduleSize) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null code or a moduleSize below 1 gives a null image, whose save fails, so the caller gets
    // an empty array rather than a partial file.
    if (!image(moduleSize).save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray TQrCode::svg() const {
    if (isNull())
        return {};
    const int side = size() + 2 * QuietZone;
    QByteArray out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
        QByteArray::number(side) + ' ' + QByteArray::number(side) + "\" width=\"" +
        QByteArray::number(side) + "mm\" height=\"" + QByteArray::number(side) +
        "mm\" shape-rendering=\"crispEdges\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n<path fill=\"#000\" d=\"";
    // Each dark module becomes "M x y h1v1h-1z", a closed unit square shifted by the zone; with
    // the viewBox in modules and the size in mm, one module prints as one millimetre.
    for (int y = 0; y < size(); ++y)
        for (int x = 0; x < size(); ++x)
            if (dark(x, y))
                out += 'M' + QByteArray::number(x + QuietZone) + ' ' +
                       QByteArray::number(y + QuietZone) + "h1v1h-1z";
    out += "\"/>\n</svg>\n";
    return out;
}
