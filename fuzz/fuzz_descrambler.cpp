// The descrambler on arbitrary lines: decoding undoes scrambling, always.
#include "content/descrambler.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Every input is checked both ways: scrambling must keep the line's length and Decoder must give
// back the very line, or the run aborts and the fuzzer reports the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const orvanel::Descrambler descrambler;
    // The bytes are read as UTF-16 code units, so an odd last byte is dropped.
    const QString line =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    const QString coded = descrambler.scramble(line);
    if (coded.size() != line.size() || descrambler.Decoder(coded) != line)
        std::abort();
    QStringList lines = line.split(u'\n');
    descrambler.ANEX_Decoder(lines);
    return 0;
}
