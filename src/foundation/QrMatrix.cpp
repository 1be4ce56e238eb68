/*
 * Turns bytes into a TQrMatrix through libqrencode, copying each module's dark bit into a flat
 * row-by-row list of width × width flags.
 */
#include "foundation/QrMatrix.h"

#include <qrencode.h>

TQrMatrix TQrMatrix::Encode(const QByteArray& data) {
    TQrMatrix code;
    // Empty data, or a failed encode below, returns with size_ still 0, so the matrix is null.
    if (data.isEmpty())
        return code;
    QRcode* qr = QRcode_encodeData(int(data.size()),
                                   reinterpret_cast<const unsigned char*>(data.constData()), 0,
                                   QR_ECLEVEL_M);
    if (!qr)
        return code;
    code.size_ = qr->width;
    code.modules_.resize(qsizetype(qr->width) * qr->width);
    for (qsizetype i = 0; i < code.modules_.size(); ++i)
        code.modules_[i] = (qr->data[i] & 1) != 0; // bit 0: dark module
    QRcode_free(qr);
    return code;
}
