#include "content/text_lines.h"

#include <array>

namespace orvanel {
namespace {

// 0x80..0x9F of Windows-1252; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeUtf16(const QByteArray &bytes, qsizetype start, bool bigEndian) {
    const qsizetype units = (bytes.size() - start) / 2;
    QString text(units, Qt::Uninitialized);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + start;
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned hi = bigEndian ? p[2 * i] : p[2 * i + 1];
        const unsigned lo = bigEndian ? p[2 * i + 1] : p[2 * i];
        text[i] = QChar(char16_t((hi << 8) | lo));
    }
    return text;
}

QString decodeText(const QByteArray &bytes) {
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF)
        return QString::fromUtf8(bytes.constData() + 3, n - 3);
    if (n >= 2 && u[0] == 0xFF && u[1] == 0xFE)
        return decodeUtf16(bytes, 2, false);
    if (n >= 2 && u[0] == 0xFE && u[1] == 0xFF)
        return decodeUtf16(bytes, 2, true);
    return decodeWindows1252(bytes);
}

QStringList splitLines(QString text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);

    QStringList lines;
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray encodeWindows1252(const QString &text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        unsigned char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<unsigned char>(c);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kHighControls[i] == c) {
                    b = static_cast<unsigned char>(0x80 + i);
                    break;
                }
        }
        *out++ = static_cast<char>(b);
    }
    return bytes;
}

QStringList readTextLines(const QByteArray &bytes) {
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    const bool marked =
        (n >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) ||
        (n >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF)));
    if (marked)
        return splitLines(decodeText(bytes));

    // The common case, an ANSI file: decode each line straight from the bytes,
    // without first building the whole text (index files run to megabytes).
    QStringList lines;
    lines.reserve(bytes.count('\n') + 1);
    qsizetype start = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const unsigned char c = u[i];
        if (c == 0)
            break;
        if (c != '\r' && c != '\n')
            continue;
        lines.append(decodeWindows1252(QByteArrayView(u + start, i - start)));
        if (c == '\r' && i + 1 < n && u[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < i)
        lines.append(decodeWindows1252(QByteArrayView(u + start, i - start)));
    return lines;
}

} // namespace orvanel
