#pragma once
// JPEG decoding for the plate viewer, at the reduced scales TurboJPEG decodes
// directly (1/2, 1/4, 1/8). Never throws: every failure is a result.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace orvanel {

// Plates larger than this are refused before any pixel memory is taken.
inline constexpr qint64 kMaxPlatePixels = 100'000'000;

// The size in the JPEG header, or an empty size when there is no readable
// header. Cheap: no pixel is decoded.
QSize jpegSize(const QByteArray &body);

struct ScaledDecode {
    QImage image;   // null on failure; Format_RGB32 otherwise
    QSize fullSize; // the size in the header, when it could be read
    int denominator = 1;
    bool whole = false; // every byte of the picture came (no body cut short)
    QString error;      // why image is null
};

// Decodes body at 1/denominator of its size (denominator 1, 2, 4 or 8; any
// other value is taken as 1). A body cut short keeps the rows that arrived.
// Safe to call from any thread.
ScaledDecode decodeJpegScaled(const QByteArray &body, int denominator);

// Decodes body at full size, as Format_RGB32, into `pixels`, which grows when
// too small and is otherwise written over: a panel that shows one plate after
// another keeps its memory, since first touching fresh pages for a full-size
// plate costs more than decoding it. The image is a view of `pixels`, valid
// until they next change; null when the body does not decode (as above).
QImage decodeJpegInto(const QByteArray &body, std::vector<uchar> &pixels);

} // namespace orvanel
