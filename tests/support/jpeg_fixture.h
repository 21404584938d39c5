/*
 * Draws plate-like test pictures with QPainter and encodes them to baseline JPEG through
 * libjpeg-turbo, so tests get real JPEG bytes of any size. withHeaderSize then lets a test make
 * the frame header claim a size other than the one the pixels have.
 */
#pragma once
// Small JPEGs made in memory for the plate tests.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include <turbojpeg.h>

namespace orvanel::test {

// A plate-like picture: a light page with a dark frame and dark bands.
inline QImage platePicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(235, 225, 200));
    QPainter p(&image);
    // Frame and band thickness grow with the picture and never drop below 2 pixels: a
    // 1200-pixel-wide picture gets a 12-pixel frame.
    p.setPen(QPen(QColor(40, 30, 20), std::max(2, width / 100)));
    p.drawRect(width / 20, height / 20, width - width / 10, height - height / 10);
    // Bands are at least 8 pixels apart, so small pictures still get distinct bands rather than
    // one dark block.
    for (int y = height / 8; y < height * 7 / 8; y += std::max(8, height / 30))
        p.fillRect(width / 8, y, width * 3 / 4, std::max(2, height / 120), QColor(60, 50, 40));
    p.fillRect(0, 0, width / 10, height / 10, QColor(200, 20, 20));
    return image;
}

inline QByteArray encodeJpeg(const QImage &source, int quality = 85) {
    // The conversion makes the pixels match TJPF_RGB. The pitch passed below is bytesPerLine
    // because QImage pads each row to 4 bytes: at width 101 a row holds 303 bytes of pixels in
    // 304.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    tjhandle h = tjInitCompress();
    unsigned char *out = nullptr;
    unsigned long size = 0;
    QByteArray body;
    // When compression fails, body stays empty and the caller gets an empty QByteArray.
    if (tjCompress2(h, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                    TJPF_RGB, &out, &size, TJSAMP_420, quality, 0) == 0)
        body = QByteArray(reinterpret_cast<const char *>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(h);
    return body;
}

inline QByteArray plateJpeg(int width, int height) {
    return encodeJpeg(platePicture(width, height));
}

// Rewrites the size in the frame header (SOF0..SOF2) of a baseline JPEG.
inline QByteArray withHeaderSize(QByteArray body, int width, int height) {
    // Starting at 2 skips the start-of-image marker, and i + 9 < size keeps every written byte
    // inside the body. After the FF Cx marker come a 2-byte length, 1-byte precision, then height
    // at i+5..6 and width at i+7..8, big-endian: a height of 600 becomes 0x02 0x58.
    for (qsizetype i = 2; i + 9 < body.size(); ++i) {
        const auto marker = uchar(body[i + 1]);
        if (uchar(body[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
            body[i + 5] = char(height >> 8);
            body[i + 6] = char(height & 0xFF);
            body[i + 7] = char(width >> 8);
            body[i + 8] = char(width & 0xFF);
            break;
        }
    }
    return body;
}

} // namespace orvanel::test
