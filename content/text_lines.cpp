/*
 * Turns fetched bytes into lines. readTextList picks a reader by byte-order mark. readMarkedLines
 * checks the bounds with a LineMeter before decoding, then splits the decoded text in place.
 * readAnsiLines counts LFs and characters before allocating, then maps each byte through kCodePage
 * into one buffer, checking line length, line count and cost as it goes. Either way the lines are
 * views into one QString held by the TextList, and eachLine may edit them before they are
 * appended. LineMeter applies the same bounds to bytes arriving in pieces.
 */
#include "content/text_lines.h"

#include <array>
#include <cstdint>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace orvanel {
namespace {

// 0x80..0x9F of Windows-1252; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Built at compile time: bytes below 0x80 and from 0xA0 up map to the code point of the same
// value, and the 32 bytes between come from kHighControls.
constexpr std::array<char16_t, 256> kCodePage = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b);
    return table;
}();

bool hasByteOrderMark(const QByteArray &bytes) {
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    return (n >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) ||
           (n >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF)));
}

QString decodeUtf16(const QByteArray &bytes, qsizetype start, bool bigEndian) {
    // An odd trailing byte is dropped by the integer division.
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

// A text with a byte-order mark, decoded whole.
QString decodeMarked(const QByteArray &bytes) {
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    // Only reached after hasByteOrderMark, so a first byte of 0xEF means the three-byte UTF-8
    // mark; otherwise 0xFE means big endian and 0xFF little endian.
    if (u[0] == 0xEF)
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return decodeUtf16(bytes, 2, u[0] == 0xFE);
}

void appendLine(TextList &lines, QChar *line, qsizetype size, const LineEditor &eachLine) {
    if (size > 0 && eachLine)
        eachLine(line, size);
    lines.append(QStringView(line, size));
}

std::optional<TextList> readMarkedLines(const QByteArray &bytes, TextBounds bounds,
                                        const LineEditor &eachLine) {
    // The meter counts the raw bytes, mark included, so decoding only happens for a text within
    // its bounds.
    if (!LineMeter(bounds).feed(bytes))
        return std::nullopt;
    QString text = decodeMarked(bytes);
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);

    QChar *p = text.data(); // written through only before the lines are handed out
    TextList lines = TextList::over(text);
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        appendLine(lines, p + start, i - start, eachLine);
        // A CR followed by an LF is one line end; skipping the LF keeps it from ending an empty
        // line, so "a\r\nb" gives "a" and "b".
        if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    // A text ending in a line end leaves start equal to n, so no empty last line is added.
    if (start < n)
        appendLine(lines, p + start, n - start, eachLine);
    return lines;
}

// The common case, an ANSI file: decoded into one buffer of line characters
// (the line ends left out), the bounds checked on the way.
std::optional<TextList> readAnsiLines(const QByteArray &bytes, TextBounds bounds,
                                      const LineEditor &eachLine) {
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *nul = static_cast<const unsigned char *>(std::memchr(u, 0, size_t(bytes.size())));
    const qsizetype end = nul ? nul - u : bytes.size();
    // A negative bound becomes a limit no text can reach: end + 1 lines, or end bytes for one
    // line.
    const qsizetype maxLines = bounds.maxLines < 0 ? end + 1 : bounds.maxLines;
    const qsizetype maxLength = bounds.maxLineBytes < 0 ? end : bounds.maxLineBytes;
    // Every LF ends a line: too many of them refuses the text before any work,
    // and so does a cost past its bound on the characters and the LFs alone.
    const QByteArrayView whole(u, end);
    const qsizetype lineFeeds = whole.count('\n');
    if (lineFeeds > maxLines)
        return std::nullopt;
    // The buffer holds line text only, so CR and LF are left out of the count. For example,
    // "ab\r\ncd\n" has end 7, two LFs and one CR, which leaves four characters.
    const qsizetype characters = end - lineFeeds - whole.count('\r');
    // Lines ended by a lone CR, or not ended at all, are not in this early estimate; the loop
    // counts them.
    if (bounds.maxCost >= 0 && 2 * characters + bounds.lineCost * lineFeeds > bounds.maxCost)
        return std::nullopt;

    QString text(characters, Qt::Uninitialized);
    QChar *out = text.data(); // written through only before the lines are handed out
    adviseLargePages(out, characters * qsizetype(sizeof(QChar)));
    TextList lines = TextList::over(text);
    lines.reserve(lineFeeds + 1);
    qint64 cost = 0;
    qsizetype o = 0;
    qsizetype i = 0;
    while (i < end) {
        // One line: at most maxLength bytes before its end.
        const qsizetype stop = end - i > maxLength ? i + maxLength : end;
        const qsizetype lineStart = o;
        for (; i < stop; ++i) {
            const unsigned char c = u[i];
            if (c == '\r' || c == '\n')
                break;
            out[o++] = QChar(kCodePage[c]);
        }
        const bool ended = i < end && (u[i] == '\r' || u[i] == '\n');
        if (!ended && i < end)
            return std::nullopt; // a line longer than the bound
        // This is checked before appending, so the line that would be line maxLines + 1 refuses
        // the text.
        if (lines.size() >= maxLines)
            return std::nullopt;
        cost += 2 * (o - lineStart) + bounds.lineCost;
        if (bounds.maxCost >= 0 && cost > bounds.maxCost)
            return std::nullopt;
        appendLine(lines, out + lineStart, o - lineStart, eachLine);
        if (ended) {
            if (u[i] == '\r' && i + 1 < end && u[i + 1] == '\n')
                ++i;
            ++i;
        }
    }
    // A final line end leaves i equal to end, so, as in readMarkedLines, no empty line follows it.
    return lines;
}

} // namespace

// The first two bytes, gathered in m_head across calls if need be, choose the mode. A UTF-16 mark
// is stepped as one two-byte character of the first line. Any other start is replayed as bytes, a
// UTF-8 mark included. Later calls go straight to the chosen feeder, with i skipping what m_head
// took.
bool LineMeter::feed(QByteArrayView bytes) {
    qsizetype i = 0;
    if (m_mode == Mode::Unknown) {
        // The first two bytes tell a UTF-16 text, whose line ends and NUL are units.
        while (m_head.size() < 2 && i < bytes.size())
            m_head.append(bytes[i++]);
        if (m_head.size() < 2)
            return !m_passed;
        const auto a = static_cast<unsigned char>(m_head[0]);
        const auto b = static_cast<unsigned char>(m_head[1]);
        if (a == 0xFF && b == 0xFE)
            m_mode = Mode::Utf16LE;
        else if (a == 0xFE && b == 0xFF)
            m_mode = Mode::Utf16BE;
        else
            m_mode = Mode::Bytes;
        if (m_mode == Mode::Bytes)
            feedBytes(m_head);
        else
            step(u'\uFEFF', 2);
    }
    if (m_mode == Mode::Bytes)
        feedBytes(bytes.sliced(i));
    else
        feedUnits(bytes.sliced(i));
    return !m_passed;
}

void LineMeter::countLine() {
    m_cost += m_bounds.lineCost;
    if (m_bounds.maxCost >= 0 && m_cost > m_bounds.maxCost)
        m_passed = true;
}

// Each line is costed once: at its first character, or at its line end when it is empty. Each byte
// of a character adds 2. With lineCost 10, "ab\n\n" costs 10 + 4 for the first line and 10 for the
// empty one, 24 in all.
void LineMeter::step(char16_t c, qsizetype size) {
    if (c == 0) {
        m_ended = true;
    } else if (c == u'\n' && m_afterCr) {
        m_afterCr = false; // the LF of a CR LF
    } else if (c == u'\n' || c == u'\r') {
        m_afterCr = c == u'\r';
        if (m_lineBytes == 0)
            countLine(); // an empty line; the others counted at their first character
        ++m_ends;
        m_lineBytes = 0;
        if (m_bounds.maxLines >= 0 && m_ends > m_bounds.maxLines)
            m_passed = true;
    } else {
        m_afterCr = false;
        if (m_lineBytes == 0) {
            // A character after maxLines line ends would start one line too many.
            if (m_bounds.maxLines >= 0 && m_ends >= m_bounds.maxLines)
                m_passed = true;
            countLine();
        }
        m_lineBytes += size;
        m_cost += 2 * qint64(size);
        if (m_bounds.maxLineBytes >= 0 && m_lineBytes > m_bounds.maxLineBytes)
            m_passed = true;
        if (m_bounds.maxCost >= 0 && m_cost > m_bounds.maxCost)
            m_passed = true;
    }
}

void LineMeter::feedUnits(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size() && !m_passed && !m_ended; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // m_odd keeps a unit's first byte across calls, so a piece may end between the two bytes
        // of a unit.
        if (m_odd < 0) {
            m_odd = b;
            continue;
        }
        const unsigned unit = m_mode == Mode::Utf16LE ? (b << 8) | m_odd : (m_odd << 8) | b;
        m_odd = -1;
        step(char16_t(unit), 2);
    }
}

void LineMeter::feedBytes(QByteArrayView bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n && !m_passed && !m_ended) {
        // A run of line characters at once (every byte past CR is one).
        const qsizetype run = i;
        // A byte above CR is never a line end or a NUL, so a run of them is stepped as a single
        // character of the run's size. Lower bytes go one at a time.
        while (i < n && p[i] > '\r')
            ++i;
        if (i > run)
            step(u'x', i - run);
        else
            step(p[i++], 1);
    }
}

// The buffer is shared only when part's pointers fall inside text's data and isMutable reports an
// allocated, reference-counted block. The copied DataPointer then adds a reference and is narrowed
// to the part.
QString sharedPart(const QString &text, QStringView part) {
    if (part.isEmpty())
        return QString();
    const QString::DataPointer &whole = text.data_ptr();
    const char16_t *begin = whole.data();
    const bool inside = whole.isMutable() && part.utf16() >= begin &&
                        part.utf16() + part.size() <= begin + whole.size;
    if (!inside)
        return part.toString();
    QString::DataPointer shared(whole); // one more reference to the buffer
    shared.ptr = const_cast<char16_t *>(part.utf16());
    shared.size = part.size();
    return QString(std::move(shared));
}

// Only the 2 MiB-aligned pages lying wholly inside the block are advised: first rounds the start
// up and last rounds the end down. A 5 MiB block at 0x100000 gives first 0x200000 and last
// 0x600000, two large pages. A block under 2 MiB can hold none.
void adviseLargePages(const void *data, qsizetype bytes) {
#ifdef __linux__
    constexpr std::uintptr_t kLarge = std::uintptr_t(2) << 20;
    if (bytes < qsizetype(kLarge))
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t last = (begin + std::uintptr_t(bytes)) & ~(kLarge - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// One character per byte, so the length is known before filling.
QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes)
        *out++ = QChar(kCodePage[static_cast<unsigned char>(c)]);
    return text;
}

QByteArray encodeWindows1252(const QString &text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        unsigned char b = '?';
        // ASCII and 0xA0 to 0xFF map to themselves. Other characters are searched among the 32
        // entries for 0x80 to 0x9F, and anything not found becomes '?', so each half of a
        // surrogate pair gives one '?'.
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

std::optional<TextList> readTextList(const QByteArray &bytes, TextBounds bounds,
                                     const LineEditor &eachLine) {
    // Without a mark, even a body that looks like UTF-8 is read as Windows-1252.
    if (hasByteOrderMark(bytes))
        return readMarkedLines(bytes, bounds, eachLine);
    return readAnsiLines(bytes, bounds, eachLine);
}

QStringList readTextLines(const QByteArray &bytes) {
    // With no bounds the readers never refuse, so the optional is dereferenced directly.
    return readTextList(bytes)->toStringList();
}

// This is the readers' formula applied to the decoded lines: 2 per character and lineCost per
// line.
qint64 textCost(const TextList &lines, qint64 lineCost) {
    return 2 * qint64(lines.textSize()) + lineCost * lines.size();
}

} // namespace orvanel
