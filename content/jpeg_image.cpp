/*
 * Wraps the TurboJPEG decompressor. fromData reads only the header, to learn the size, and keeps
 * the compressed bytes. decodeRgb later opens a fresh decompressor to unpack them. Each handle
 * sits in a unique_ptr, so it is destroyed on every return and every throw.
 */
#include "content/jpeg_image.h"

#include <turbojpeg.h>

#include <memory>
#include <string>

namespace orvanel {
namespace {

struct TjCloser {
    void operator()(void *h) const { tjDestroy(h); }
};
using TjHandle = std::unique_ptr<void, TjCloser>;

TjHandle openDecompressor() {
    TjHandle h(tjInitDecompress());
    if (!h)
        throw JpegError(std::string("JPEG: ") + tjGetErrorStr2(nullptr));
    return h;
}

[[noreturn]] void fail(void *h, const char *what) {
    throw JpegError(std::string(what) + ": " + tjGetErrorStr2(h));
}

} // namespace

JpegImage JpegImage::fromData(QByteArray data) {
    JpegImage image;
    if (data.isEmpty())
        return image;
    TjHandle h = openDecompressor();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(h.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                            static_cast<unsigned long>(data.size()), &width, &height, &subsampling,
                            &colorspace) != 0)
        fail(h.get(), "Image JPEG illisible");
    // The product is taken in 64 bits. A header of 20000 by 10000 declares 200 million pixels,
    // past kMaxPixels, so the image stays empty.
    if (width <= 0 || height <= 0 || qint64(width) * height > kMaxPixels)
        return image; // refused before any pixel buffer exists
    image.m_data = std::move(data);
    image.m_width = width;
    image.m_height = height;
    return image;
}

QByteArray JpegImage::decodeRgb() const {
    // The bound is checked again because width times height times 3 sizes the buffer allocated
    // next.
    if (isEmpty() || qint64(m_width) * m_height > kMaxPixels)
        return {};
    TjHandle h = openDecompressor();
    QByteArray rgb(qsizetype(m_width) * m_height * 3, Qt::Uninitialized);
    if (tjDecompress2(h.get(), reinterpret_cast<const unsigned char *>(m_data.constData()),
                      static_cast<unsigned long>(m_data.size()),
                      reinterpret_cast<unsigned char *>(rgb.data()), m_width, m_width * 3, m_height,
                      TJPF_RGB, TJFLAG_LIMITSCANS) != 0) {
        // A truncated body still yields the rows that arrived: keep them.
        if (tjGetErrorCode(h.get()) != TJERR_WARNING)
            fail(h.get(), "Image JPEG illisible");
    }
    return rgb;
}

} // namespace orvanel
