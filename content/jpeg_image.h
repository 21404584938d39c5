#pragma once
#include <QByteArray>

#include <stdexcept>

namespace orvanel {

// A body that should have been a JPEG image and is not.
class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A compressed JPEG held in memory: the header is read when the image is
// made, the pixels only when asked for.
class JpegImage {
public:
    // Pixels beyond which a picture is refused (a real plate is about 15
    // million): a tiny file may declare a picture of many gigabytes.
    static constexpr qint64 kMaxPixels = 100'000'000;

    JpegImage() = default;
    // Throws JpegError when a non-empty body has no readable JPEG header.
    // A header declaring more than kMaxPixels gives an empty image, as an
    // empty body does.
    static JpegImage fromData(QByteArray data);

    bool isEmpty() const { return m_data.isEmpty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const QByteArray &data() const { return m_data; }

    // Decodes the pixels as packed 8-bit RGB rows (width * 3 bytes each).
    // An empty image gives an empty array. Throws JpegError on corrupt data,
    // and gives up early on a stream of endless scans.
    QByteArray decodeRgb() const;

private:
    QByteArray m_data;
    int m_width = 0;
    int m_height = 0;
};

} // namespace orvanel
