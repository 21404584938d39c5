/*
 * Draws text in a built-in 5 by 7 dot font, one filled rectangle per dot. units() turns text into
 * drawable units: decomposed, upper-cased base letters with a small flag and their combining
 * marks. width() and draw() walk the same units with the same advance of 6 dots per unit. A small
 * unit is scaled by kSmall, so width(text) equals the advance that draw() returns. wrap() uses
 * width() to fill lines greedily, word by word.
 */
#include "tools/site_gen_font.h"

#include <QPainter>

namespace orvanel::site {

namespace {

// One bitmap glyph. Its dots are stored row by row, so dot (row r, column c) is rows[r * 5 + c].
struct Glyph {
    char16_t ch;
    const char *rows; // 7 rows of 5 dots, '#' on
};

// clang-format off
const Glyph kGlyphs[] = {
    {u'A', ".###.#...##...#######...##...##...#"},
    {u'B', "####.#...##...#####.#...##...#####."},
    {u'C', ".###.#...##....#....#....#...#.###."},
    {u'D', "###..#..#.#...##...##...##..#.###.."},
    {u'E', "######....#....####.#....#....#####"},
    {u'F', "######....#....####.#....#....#...."},
    {u'G', ".###.#...##....#.####...##...#.####"},
    {u'H', "#...##...##...#######...##...##...#"},
    {u'I', ".###...#....#....#....#....#...###."},
    {u'J', "..###...#....#....#....#.#..#..##.."},
    {u'K', "#...##..#.#.#..##...#.#..#..#.#...#"},
    {u'L', "#....#....#....#....#....#....#####"},
    {u'M', "#...###.###.#.##.#.##...##...##...#"},
    {u'N', "#...##...###..##.#.##..###...##...#"},
    {u'O', ".###.#...##...##...##...##...#.###."},
    {u'P', "####.#...##...#####.#....#....#...."},
    {u'Q', ".###.#...##...##...##.#.##..#..##.#"},
    {u'R', "####.#...##...#####.#.#..#..#.#...#"},
    {u'S', ".#####....#.....###.....#....#####."},
    {u'T', "#####..#....#....#....#....#....#.."},
    {u'U', "#...##...##...##...##...##...#.###."},
    {u'V', "#...##...##...##...##...#.#.#...#.."},
    {u'W', "#...##...##...##.#.##.#.##.#.#.#.#."},
    {u'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {u'Y', "#...##...##...#.#.#...#....#....#.."},
    {u'Z', "#####....#...#...#...#...#....#####"},
    {u'0', ".###.#...##..###.#.###..##...#.###."},
    {u'1', "..#...##....#....#....#....#...###."},
    {u'2', ".###.#...#....#...#...#...#...#####"},
    {u'3', "#####...#...#.....#.....##...#.###."},
    {u'4', "...#...##..#.#.#..#.#####...#....#."},
    {u'5', "######....####.....#....##...#.###."},
    {u'6', "..##..#...#....####.#...##...#.###."},
    {u'7', "#####....#...#...#...#....#....#..."},
    {u'8', ".###.#...##...#.###.#...##...#.###."},
    {u'9', ".###.#...##...#.####....#...#..##.."},
    {u'\'', "..#....#...#......................."},
    {u',', "....................##....#...#...."},
    {u'-', "...............###................."},
    {u'.', ".........................##....##.."},
    {u'(', "...#...#...#....#....#.....#.....#."},
    {u')', ".#.....#.....#....#....#...#...#..."},
    {u'&', ".##..#..#.#.#...#...#.#.##..#..##.#"},
    {u'!', "..#....#....#....#....#.........#.."},
    {u'?', ".###.#...#....#...#...#.........#.."},
    {u':', "......##...##.........##...##......"},
    {u';', "......##...##.........##....#...#.."},
    {u'/', ".....#....#...#...#...#....#......."},
    {u'\u00B0', ".##..#..#.#..#..##................."},
    {u'\u2026', "..............................#.#.#"},
};
// clang-format on

const char *rowsFor(QChar c) {
    // This is a linear search that returns the first matching glyph. Only upper-case forms are
    // listed, because units() upper-cases every letter first.
    for (const Glyph &g : kGlyphs)
        if (g.ch == c.unicode())
            return g.rows;
    return nullptr;
}

// Dots of the accents, relative to the glyph's top-left (row -2 and -1 above it).
struct Mark {
    // Dots are (column, row) pairs measured in the unit's dot size. Only the first count pairs are
    // used. Negative rows fall above the cap line, and the cedilla's rows 7 and 8 fall below the
    // glyph.
    char16_t mark;
    int dots[4][2];
    int count;
};
const Mark kMarks[] = {
    {0x0301, {{3, -2}, {2, -1}}, 2},          // acute
    {0x0300, {{1, -2}, {2, -1}}, 2},          // grave
    {0x0302, {{2, -2}, {1, -1}, {3, -1}}, 3}, // circumflex
    {0x0308, {{1, -1}, {3, -1}}, 2},          // diaeresis
    {0x0303, {{1, -2}, {2, -1}, {3, -2}}, 3}, // tilde
    {0x0327, {{2, 7}, {2, 8}, {1, 8}}, 3},    // cedilla
};

// One drawable unit: a base glyph (already upper case), small or not, with its marks.
struct Unit {
    QChar base;
    bool small = false;
    QList<char16_t> marks;
};

// Decomposition (form D) splits a letter such as "é" into "E" plus U+0301. The accent then
// attaches to the unit before it. A mark with no unit before it is dropped.
QList<Unit> units(const QString &text) {
    QList<Unit> out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) {
            if (!out.isEmpty())
                out.last().marks.append(c.unicode());
            continue;
        }
        // The small flag is taken before upper-casing. "œ" therefore becomes two small units, O
        // and E, while "Œ" gives two full-size ones. "ß" gives two small S units.
        const bool small = c.isLower();
        QString upper = c.toUpper();
        if (c == QChar(u'œ') || c == QChar(u'Œ'))
            upper = QStringLiteral("OE");
        else if (c == QChar(u'æ') || c == QChar(u'Æ'))
            upper = QStringLiteral("AE");
        else if (c == QChar(u'ß'))
            upper = QStringLiteral("SS");
        // For an expanded ligature, any marks that follow attach to its last unit.
        for (const QChar u : upper)
            out.append({u, small, {}});
    }
    return out;
}

constexpr qreal kSmall = 0.75;

} // namespace

// Each unit advances 6 dots, five for the glyph and one for the gap. With a dot of 2, "Ab"
// measures 12 for A plus 9 for the small b, 21 in all.
qreal DotFont::width(const QString &text) const {
    qreal w = 0;
    for (const Unit &u : units(text))
        w += 6 * m_dot * (u.small ? kSmall : 1.0);
    return w;
}

qreal DotFont::draw(QPainter &painter, QPointF topLeft, const QString &text,
                    const QColor &color) const {
    qreal x = topLeft.x();
    for (const Unit &u : units(text)) {
        const qreal dot = m_dot * (u.small ? kSmall : 1.0);
        // Small units are shifted down so that their bottom row meets the full-size baseline. With
        // a dot of 2, the small dot is 1.5 and the offset is 7 × 0.5 = 3.5. Seven rows of 1.5 then
        // end at 14, as seven rows of 2 do.
        const qreal top = topLeft.y() + (u.small ? 7 * (m_dot - dot) : 0);
        const char *rows = rowsFor(u.base);
        // A space draws nothing but still advances by a full cell.
        if (u.base != QLatin1Char(' ')) {
            if (rows) {
                for (int r = 0; r < 7; ++r)
                    for (int col = 0; col < 5; ++col)
                        if (rows[r * 5 + col] == '#')
                            painter.fillRect(QRectF(x + col * dot, top + r * dot, dot, dot), color);
            } else {
                // Unknown sign: an open box, so the gap shows.
                painter.fillRect(QRectF(x, top + dot, 4 * dot, dot / 2), color);
                // The two bars sit at rows 1 and 6, four dots wide and half a dot high.
                painter.fillRect(QRectF(x, top + 6 * dot, 4 * dot, dot / 2), color);
            }
        }
        // Marks use the unit's own dot size, so small letters get small accents. Marks not found
        // in kMarks draw nothing.
        for (const char16_t mark : u.marks)
            for (const Mark &m : kMarks)
                if (m.mark == mark)
                    for (int i = 0; i < m.count; ++i)
                        painter.fillRect(
                            QRectF(x + m.dots[i][0] * dot, top + m.dots[i][1] * dot, dot, dot),
                            color);
        x += 6 * dot;
    }
    // This equals width(text) for the same text, because both advance 6 × dot per unit.
    return x - topLeft.x();
}

// Words are split at single spaces with empty parts skipped, so runs of spaces collapse, and empty
// text yields no lines. A word wider than maxWidth is not cut; it gets a line of its own.
QStringList DotFont::wrap(const QString &text, qreal maxWidth) const {
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The empty-line test always accepts a line's first word, however wide it is.
        if (line.isEmpty() || width(candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        lines.append(line);
        line = word;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace orvanel::site
