// The text reader on arbitrary bytes: any body a server sends.
#include "content/text_lines.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = orvanel::readTextLines(bytes);
    // Back and forth through the code page, as the site tool does.
    for (const QString &line : lines)
        orvanel::encodeWindows1252(line);
    orvanel::decodeWindows1252(bytes);
    return 0;
}
