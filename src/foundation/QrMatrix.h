#pragma once

#include <QByteArray>
#include <QList>

// The modules of a QR code made by libqrencode: square modules, dark or
// light, at error correction level M. Null when the data is empty or too long
// for a code. Readers need a light margin of QuietZone modules around it.
class TQrMatrix {
public:
    static constexpr int QuietZone = 4;

    static TQrMatrix Encode(const QByteArray& data);

    bool isNull() const { return size_ == 0; }
    // Modules along each side, without the quiet zone.
    int size() const { return size_; }
    bool dark(int x, int y) const { return modules_.at(qsizetype(y) * size_ + x); }

private:
    int size_ = 0;
    QList<bool> modules_;
};
