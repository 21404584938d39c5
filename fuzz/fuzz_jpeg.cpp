// The JPEG header read and the decode on arbitrary bytes.
#include "content/jpeg_image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    try {
        const orvanel::JpegImage image = orvanel::JpegImage::fromData(
            QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        image.decodeRgb();
    } catch (const orvanel::JpegError &) {
        // An unreadable picture is refused: that is the sound outcome.
    }
    return 0;
}
