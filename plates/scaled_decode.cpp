/*
 * Decodes JPEG bodies with TurboJPEG into RGB32 QImages. jpegSize reads only the header.
 * decodeJpegScaled decodes at 1/1, 1/2, 1/4 or 1/8 into a new image and reports the full size, the
 * denominator used, whether the body decoded whole, and a French error text. decodeJpegInto
 * decodes at full size into a buffer the caller owns and reuses. Each call opens and closes its
 * own handle, so calls share no state.
 */
#include "plates/scaled_decode.h"

#include <turbojpeg.h>

#include <memory>
#include <new>

namespace orvanel {
namespace {

struct TjCloser {
    // Lets the unique_ptr destroy the handle on every return path, including the bad_alloc catch.
    void operator()(void *h) const { tjDestroy(h); }
};
using TjHandle = std::unique_ptr<void, TjCloser>;

const unsigned char *bytes(const QByteArray &body) {
    return reinterpret_cast<const unsigned char *>(body.constData());
}

bool readHeader(void *h, const QByteArray &body, int *width, int *height) {
    int subsampling = 0, colorspace = 0;
    // Zero or negative dimensions count as an unreadable header.
    return tjDecompressHeader3(h, bytes(body), static_cast<unsigned long>(body.size()), width,
                               height, &subsampling, &colorspace) == 0 &&
           *width > 0 && *height > 0;
}

// RGB32 is 0xffRRGGBB in native order; TurboJPEG writes X as 0xff.
int rgb32PixelFormat() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
}

} // namespace

QSize jpegSize(const QByteArray &body) {
    if (body.isEmpty())
        return {};
    TjHandle h(tjInitDecompress());
    int width = 0, height = 0;
    if (!h || !readHeader(h.get(), body, &width, &height))
        return {};
    return QSize(width, height);
}

ScaledDecode decodeJpegScaled(const QByteArray &body, int denominator) {
    ScaledDecode out;
    // Any other denominator, such as 3 or 0, decodes at full size, and out.denominator records the
    // 1.
    if (denominator != 2 && denominator != 4 && denominator != 8)
        denominator = 1;
    out.denominator = denominator;
    if (body.isEmpty()) {
        out.error = QStringLiteral("corps vide");
        return out;
    }
    try {
        TjHandle h(tjInitDecompress());
        if (!h) {
            out.error = QString::fromUtf8(tjGetErrorStr2(nullptr));
            return out;
        }
        int width = 0, height = 0;
        if (!readHeader(h.get(), body, &width, &height)) {
            out.error = QString::fromUtf8(tjGetErrorStr2(h.get()));
            return out;
        }
        // The full size is filled in before the pixel limit is checked, so a refused plate still
        // reports its size.
        out.fullSize = QSize(width, height);
        // The product is taken in 64 bits so that huge dimensions cannot overflow int.
        if (qint64(width) * height > kMaxPlatePixels) {
            out.error = QStringLiteral("image de plus de 100 mégapixels");
            return out;
        }
        const tjscalingfactor factor{1, denominator};
        // TJSCALED rounds up: a width of 4001 at 1/4 gives 1001.
        const int w = TJSCALED(width, factor);
        const int h2 = TJSCALED(height, factor);
        // Four bytes a pixel: a full-size decode takes a little longer than with
        // three (more fresh memory to fill, off the UI thread), but Qt scales and
        // turns these several times faster when it paints, on the UI thread.
        QImage image(w, h2, QImage::Format_RGB32);
        if (image.isNull()) {
            out.error = QStringLiteral("mémoire insuffisante");
            return out;
        }
        if (tjDecompress2(h.get(), bytes(body), static_cast<unsigned long>(body.size()),
                          image.bits(), w, int(image.bytesPerLine()), h2, rgb32PixelFormat(),
                          0) != 0) {
            // A warning (a body cut short) still leaves the rows that arrived.
            if (tjGetErrorCode(h.get()) != TJERR_WARNING) {
                out.error = QString::fromUtf8(tjGetErrorStr2(h.get()));
                return out;
            }
        } else {
            // whole is set only on a clean decode. After a warning the partial image is kept and
            // whole stays false.
            out.whole = true;
        }
        out.image = std::move(image);
    } catch (const std::bad_alloc &) {
        out.image = QImage();
        out.error = QStringLiteral("mémoire insuffisante");
    }
    return out;
}

QImage decodeJpegInto(const QByteArray &body, std::vector<uchar> &pixels) {
    if (body.isEmpty())
        return QImage();
    try {
        TjHandle h(tjInitDecompress());
        int width = 0, height = 0;
        if (!h || !readHeader(h.get(), body, &width, &height) ||
            qint64(width) * height > kMaxPlatePixels)
            return QImage();
        // Example: 3000x2000 needs a pitch of 12000 and 24,000,000 bytes.
        const int pitch = width * 4;
        const size_t needed = size_t(pitch) * size_t(height);
        if (pixels.size() < needed)
            pixels.resize(needed);
        if (tjDecompress2(h.get(), bytes(body), static_cast<unsigned long>(body.size()),
                          pixels.data(), width, pitch, height, rgb32PixelFormat(), 0) != 0 &&
            tjGetErrorCode(h.get()) != TJERR_WARNING)
            return QImage();
        // The image wraps pixels without copying, so it is valid only until pixels is resized or
        // freed, and the next call overwrites it.
        return QImage(pixels.data(), width, height, pitch, QImage::Format_RGB32);
    } catch (const std::bad_alloc &) {
        return QImage();
    }
}

} // namespace orvanel
