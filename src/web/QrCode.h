#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A QR code made by libqrencode: square modules, dark or light, at error
// correction level M. Null when the data is empty or too long for a code.
class TQrCode {
public:
    static TQrCode Encode(const QByteArray& data);

    bool isNull() const { return size_ == 0; }
    // Modules along each side, without the quiet zone.
    int size() const { return size_; }
    bool dark(int x, int y) const { return modules_.at(qsizetype(y) * size_ + x); }

    // The code with a quiet zone of four modules, black on white,
    // `moduleSize` pixels per module.
    QImage image(int moduleSize) const;
    // The same as a PNG file.
    QByteArray png(int moduleSize = 8) const;
    // The same as an SVG file: one path of unit squares with the quiet zone,
    // scalable to any size.
    QByteArray svg() const;

private:
    int size_ = 0;
    QList<bool> modules_;
};
