#pragma once

#include <utility>

#include <QByteArray>
#include <QImage>

#include "foundation/QrMatrix.h"

// The QR code of an address as the files that carry it: an image, PNG or
// SVG, each with its quiet zone.
class TQrCode : public TQrMatrix {
public:
    static TQrCode Encode(const QByteArray& data) { return TQrCode(TQrMatrix::Encode(data)); }

    // The code with a quiet zone of four modules, black on white,
    // `moduleSize` pixels per module.
    QImage image(int moduleSize) const;
    // The same as a PNG file.
    QByteArray png(int moduleSize = 8) const;
    // The same as an SVG file: one path of unit squares with the quiet zone,
    // scalable to any size.
    QByteArray svg() const;

private:
    explicit TQrCode(TQrMatrix matrix) : TQrMatrix(std::move(matrix)) {}
};
