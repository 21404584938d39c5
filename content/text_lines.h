#pragma once
#include "content/text_list.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace orvanel {

// How many lines a text may hold and how long one may be, counted on the
// bytes as received (a byte-order mark counts as bytes of the first line);
// a negative bound does not apply.
struct TextBounds {
    qsizetype maxLines = -1;
    qsizetype maxLineBytes = -1;
    // What the lines may cost in memory once read: 2 bytes for each byte of
    // line text (its UTF-16 unit, at most) and lineCost for each line, empty
    // or not, whatever the reader makes of it.
    qint64 maxCost = -1;
    qint64 lineCost = 0;
};

// Follows a text arriving in pieces and tells once it passes its bounds,
// splitting it into lines as readTextLines does.
class LineMeter {
public:
    explicit LineMeter(TextBounds bounds) : m_bounds(bounds) {}
    // False once the bytes so far pass a bound.
    bool feed(QByteArrayView bytes);
    bool passed() const { return m_passed; }

private:
    enum class Mode { Unknown, Bytes, Utf16LE, Utf16BE };
    void feedBytes(QByteArrayView bytes);
    void feedUnits(QByteArrayView bytes);
    // One character of the text, of `size` bytes.
    void step(char16_t c, qsizetype size);
    // A line more, and what it costs.
    void countLine();

    TextBounds m_bounds;
    Mode m_mode = Mode::Unknown;
    QByteArray m_head;         // the first two bytes, until they tell the encoding
    int m_odd = -1;            // a UTF-16 unit's first byte, until its second comes
    qsizetype m_ends = 0;      // line ends so far
    qsizetype m_lineBytes = 0; // bytes of the line under way
    qint64 m_cost = 0;         // as the bounds count it
    bool m_afterCr = false;
    bool m_ended = false; // a NUL came: the rest is no text
    bool m_passed = false;
};

// Changes a line's characters in place, never its length.
using LineEditor = std::function<void(QChar *line, qsizetype size)>;

// Reads a fetched text file as lines, the one way every caller reads one:
// a byte-order mark (UTF-8, UTF-16 LE, UTF-16 BE) chooses the encoding and is
// dropped, otherwise the bytes are Windows-1252; lines end at CR LF, CR or LF;
// a line end at the very end starts no further line; a NUL ends the text.
// The text is decoded once into one buffer, the lines' characters only, and
// the lines are parts of it (an empty line reads as a null string). Nothing
// when the text passes a bound. eachLine, when given, sees every non-empty
// line before it is handed out.
std::optional<TextList> readTextList(const QByteArray &bytes, TextBounds bounds = {},
                                     const LineEditor &eachLine = {});

// The same, unbounded, as strings (each sharing the one buffer).
QStringList readTextLines(const QByteArray &bytes);

// What the lines of a text cost as bounds count it (lineCost a line).
qint64 textCost(const TextList &lines, qint64 lineCost);

// The part of text that part covers, sharing text's buffer (no copy, the
// buffer lives as long as any part of it does); a copy when part does not lie
// in a buffer of text's own. An empty part gives a null string.
QString sharedPart(const QString &text, QStringView part);

// Asks the system to back a large block with large pages where it can, so
// that filling it takes a few hundred first-touch faults, not thousands. A
// hint only; small blocks are left alone.
void adviseLargePages(const void *data, qsizetype bytes);

// Windows-1252, byte for byte. The five bytes the code page leaves undefined
// map to the C1 controls of the same value, as the platform does.
QString decodeWindows1252(QByteArrayView bytes);
// Characters outside the code page become '?'.
QByteArray encodeWindows1252(const QString &text);

} // namespace orvanel
