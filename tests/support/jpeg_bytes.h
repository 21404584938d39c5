#pragma once
// Small real JPEGs made in memory, so that a test needs no picture file.
#include <QByteArray>

#include <turbojpeg.h>

namespace orvanel::testing {

// A baseline JPEG of that size filled with a byte pattern that depends on the
// width, so that pictures of different sizes also differ in content.
inline QByteArray noiseJpeg(int width, int height) {
    QByteArray rgb(width * height * 3, '\0');
    for (int i = 0; i < rgb.size(); ++i)
        rgb[i] = char((i * 13 + width) & 0xFF);
    tjhandle h = tjInitCompress();
    unsigned char *out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(h, reinterpret_cast<unsigned char *>(rgb.data()), width, 0, height,
                               TJPF_RGB, &out, &size, TJSAMP_420, 85, 0);
    QByteArray jpeg =
        rc == 0 ? QByteArray(reinterpret_cast<char *>(out), qsizetype(size)) : QByteArray();
    tjFree(out);
    tjDestroy(h);
    return jpeg;
}

} // namespace orvanel::testing
