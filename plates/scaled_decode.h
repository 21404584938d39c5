#pragma once
// JPEG decoding for the plate viewer, at the reduced scales TurboJPEG decodes
// directly (1/2, 1/4, 1/8). Never throws: every failure is a result.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace orvanel {

// Plates larger than this are refused before any pixel memory is taken.
inline constexpr qint64 kMaxPlatePixels = 100'000'000;

// The size in the JPEG header, or an empty size when there is no readable
// header. Cheap: no pixel is decoded.
QSize jpegSize(const QByteArray &body);

struct ScaledDecode {
    QImage image;   // null on failure; Format_RGB888 otherwise
    QSize fullSize; // the size in the header, when it could be read
    int denominator = 1;
    QString error; // why image is null
};

// Decodes body at 1/denominator of its size (denominator 1, 2, 4 or 8; any
// other value is taken as 1). A body cut short keeps the rows that arrived.
// Safe to call from any thread.
ScaledDecode decodeJpegScaled(const QByteArray &body, int denominator);

} // namespace orvanel
