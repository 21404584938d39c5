/*
 * Tests how raw bytes become lines. The encoding is picked by a byte order mark or, without one,
 * read as Windows-1252; CR, LF and CR LF end lines, and a NUL ends the text. Also covers the
 * Windows-1252 decode/encode pair, bounds on line count, line length and cost, and the way lines
 * share one buffer. Each slot ending in _data supplies rows that the slot of the same name reads
 * with QFETCH. checkBounds runs every bounds row three ways, and the streaming and one-shot
 * results must agree.
 */
#include "content/text_lines.h"

#include <QTest>

using namespace orvanel;

namespace {

// Whether the text is read within bounds, and the fetch's count agrees,
// whole or byte by byte.
void checkBounds(const QByteArray &bytes, const TextBounds &bounds, bool within) {
    // An empty optional means the bounds were broken; when within, the lines must equal the
    // unbounded readTextLines result, so bounds never alter content.
    const std::optional<TextList> lines = readTextList(bytes, bounds);
    QCOMPARE(lines.has_value(), within);
    if (within)
        QCOMPARE(lines->toStringList(), readTextLines(bytes));
    // Feeding one byte at a time splits CR LF pairs and multibyte characters across calls, so the
    // meter must keep state between feeds; its feed results are ignored and only the final
    // passed() is checked.
    LineMeter whole(bounds), byByte(bounds);
    QCOMPARE(whole.feed(bytes), within);
    for (const char c : bytes)
        byByte.feed(QByteArrayView(&c, 1));
    QCOMPARE(!byByte.passed(), within);
}

} // namespace

class TextLinesTest : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void windows1252HighRange();
    void encodeRoundTrip();
    void bounds_data();
    void bounds();
    void costBound_data();
    void costBound();
    void linesShareOneBuffer();
    void sharedLinesStayApart();
    void editorSeesEachLine();
    void sharedPartOutsideTheBuffer();
};

void TextLinesTest::lines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty body") << QByteArray() << QStringList();
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // A trailing line end closes the last line rather than opening an empty one, yet a lone CR LF
    // still yields one empty line.
    QTest::newRow("final CR LF adds no line") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lone LF and lone CR") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
    // Only CR followed by LF merges into one end, so LF then CR leaves an empty line between.
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("empty line kept") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
    // With no mark, byte 0xE9 decodes to é as in Windows-1252.
    QTest::newRow("ANSI e acute") << QByteArray("\xE9t\xE9") << QStringList{u"été"_qs};
    // The literal is split so the hex escape does not swallow the following b.
    QTest::newRow("ANSI currency sign") << QByteArray("a\xA4"
                                                      "b")
                                        << QStringList{u"a¤b"_qs};
    // The UTF-8 mark selects UTF-8 and does not appear in the first line.
    QTest::newRow("UTF-8 mark dropped")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\nx") << QStringList{u"été"_qs, "x"};
    // The explicit length keeps the embedded zero bytes that would otherwise end the literal.
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE"
                                                  "a\0\xE9\0\r\0\n\0b\0",
                                                  12)
                                    << QStringList{u"aé"_qs, "b"};
    QTest::newRow("UTF-16 BE mark")
        << QByteArray("\xFE\xFF\0a\0\xE9\0\n\0b", 10) << QStringList{u"aé"_qs, "b"};
    // Everything from the NUL on is dropped, including later complete lines.
    QTest::newRow("NUL ends the text") << QByteArray("ab\0cd\r\nef", 9) << QStringList{"ab"};
    QTest::newRow("NUL right after a line end") << QByteArray("ab\r\n\0cd", 7) << QStringList{"ab"};
    QTest::newRow("UTF-8 mark alone") << QByteArray("\xEF\xBB\xBF") << QStringList();
    // Five bytes: the mark, a as a\0, then a b lacking its second byte, which is discarded.
    QTest::newRow("odd UTF-16 byte ignored") << QByteArray("\xFF\xFE"
                                                           "a\0b",
                                                           5)
                                             << QStringList{"a"};
    QTest::newRow("HTML error page") << QByteArray("<html>\r\n<body>404</body>\r\n</html>\r\n")
                                     << QStringList{"<html>", "<body>404</body>", "</html>"};
}

void TextLinesTest::lines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QCOMPARE(readTextLines(bytes), expected);
}

void TextLinesTest::windows1252HighRange() {
    // Every byte of 0x80..0x9F, the defined ones to their letters and signs,
    // the five undefined ones to the C1 control of the same value.
    QByteArray bytes;
    for (int b = 0x80; b < 0xA0; ++b)
        bytes.append(char(b));
    const QString text = decodeWindows1252(bytes);
    QCOMPARE(text.size(), 32);
    QCOMPARE(text[0x80 - 0x80], QChar(0x20AC)); // euro
    QCOMPARE(text[0x8C - 0x80], QChar(0x0152)); // OE ligature
    QCOMPARE(text[0x9C - 0x80], QChar(0x0153)); // oe ligature
    QCOMPARE(text[0x9F - 0x80], QChar(0x0178)); // Y diaeresis
    QCOMPARE(text[0x85 - 0x80], QChar(0x2026)); // ellipsis
    // The five bytes Windows-1252 leaves undefined map to the code point of equal value.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(text[b - 0x80], QChar(b));
    // From 0xA0 up, bytes map to the same Latin-1 code points.
    QCOMPARE(decodeWindows1252("\xA0\xFF"), QString(u"\u00A0\u00FF"_qs));
}

void TextLinesTest::encodeRoundTrip() {
    QByteArray all;
    // Every byte but zero must survive decoding and re-encoding unchanged.
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(encodeWindows1252(decodeWindows1252(all)), all);
    QCOMPARE(encodeWindows1252(u"Cœur €"_qs), QByteArray("C\x9C"
                                                         "ur \x80"));
    // A character with no Windows-1252 byte encodes as a question mark.
    QCOMPARE(encodeWindows1252(u"a\u4E00b"_qs), QByteArray("a?b"));
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TextLinesTest)
#include "tst_text_lines.moc"

void TextLinesTest::bounds_data() {
    QTest::addColumn<QByteArray>("bytes");
    // A bound of -1 disables that check, as the no bounds row shows.
    QTest::addColumn<qsizetype>("maxLines");
    QTest::addColumn<qsizetype>("maxLineBytes");
    QTest::addColumn<bool>("within");

    // Bounds are inclusive: exactly three lines against a maximum of three passes.
    QTest::newRow("lines at the bound")
        << QByteArray("a\r\nb\r\nc\r\n") << qsizetype(3) << qsizetype(-1) << true;
    QTest::newRow("one line too many")
        << QByteArray("a\r\nb\r\nc\r\nd") << qsizetype(3) << qsizetype(-1) << false;
    // Four LFs make four empty lines, one over the maximum.
    QTest::newRow("empty lines count")
        << QByteArray("\n\n\n\n") << qsizetype(3) << qsizetype(-1) << false;
    QTest::newRow("CR LF is one end")
        << QByteArray("\r\n\r\n\r\n") << qsizetype(3) << qsizetype(-1) << true;
    QTest::newRow("lone CRs count")
        << QByteArray("\r\r\r\r") << qsizetype(3) << qsizetype(-1) << false;
    QTest::newRow("last line without end counts")
        << QByteArray("a\nb\nc\nd") << qsizetype(3) << qsizetype(-1) << false;
    // Only a and b count; the LFs after the NUL add no lines.
    QTest::newRow("lines after a NUL do not count")
        << QByteArray("a\nb\n\0\n\n\n\n", 9) << qsizetype(2) << qsizetype(-1) << true;
    // Line end bytes do not count toward length, so efgh at 4 bytes fits.
    QTest::newRow("line at the length bound")
        << QByteArray("abcd\r\nefgh") << qsizetype(-1) << qsizetype(4) << true;
    QTest::newRow("line one byte too long")
        << QByteArray("abcd\r\nefghi\r\n") << qsizetype(-1) << qsizetype(4) << false;
    QTest::newRow("long last line without end")
        << QByteArray("ab\nabcde") << qsizetype(-1) << qsizetype(4) << false;
    QTest::newRow("tab is a line character")
        << QByteArray("ab\t\t\n") << qsizetype(-1) << qsizetype(3) << false;
    // The 3-byte mark plus the 2-byte é give 5 bytes, over 4.
    QTest::newRow("UTF-8 counts bytes, mark included")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9") << qsizetype(-1) << qsizetype(4) << false;
    // The lines a, b and c make three, over the maximum of two.
    QTest::newRow("UTF-16 line ends count") << QByteArray("\xFF\xFE"
                                                          "a\0\n\0b\0\n\0c\0",
                                                          12)
                                            << qsizetype(2) << qsizetype(-1) << false;
    QTest::newRow("no bounds") << QByteArray(100000, '\n') << qsizetype(-1) << qsizetype(-1)
                               << true;
}

void TextLinesTest::bounds() {
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, maxLines);
    QFETCH(qsizetype, maxLineBytes);
    QFETCH(bool, within);
    checkBounds(bytes, TextBounds{maxLines, maxLineBytes}, within);
}

void TextLinesTest::costBound_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("lineCost");
    QTest::addColumn<qint64>("maxCost");
    QTest::addColumn<bool>("within");

    // Two lines of 2 characters: 2 x 2 x 2 bytes of text and 2 lines.
    QTest::newRow("cost at the bound")
        << QByteArray("ab\r\ncd\r\n") << qint64(10) << qint64(28) << true;
    QTest::newRow("one byte over")
        << QByteArray("ab\r\ncd\r\n") << qint64(10) << qint64(27) << false;
    // Three empty lines cost 30, over 29.
    QTest::newRow("empty lines cost their line")
        << QByteArray("\n\n\n") << qint64(10) << qint64(29) << false;
    QTest::newRow("CR LF ends one line")
        << QByteArray("\r\n\r\n\r\n") << qint64(10) << qint64(30) << true;
    QTest::newRow("lone CRs end a line each")
        << QByteArray("\r\r\r") << qint64(10) << qint64(29) << false;
    // Two lines cost 20, and two characters add 4, making 24, over 23.
    QTest::newRow("last line without end")
        << QByteArray("a\nb") << qint64(10) << qint64(23) << false;
    // With lineCost 0, 1000 characters cost 2000, exactly the bound.
    QTest::newRow("text alone") << QByteArray(1000, 'x') << qint64(0) << qint64(2000) << true;
    QTest::newRow("text alone, one byte over")
        << QByteArray(1001, 'x') << qint64(0) << qint64(2000) << false;
    // Only ab counts: one line at 10 plus 4 bytes of text reaches exactly 14.
    QTest::newRow("what follows a NUL is free")
        << QByteArray("ab\0cdefgh\n\n\n\n", 13) << qint64(10) << qint64(14) << true;
    // The four input bytes counted at 2 each reach 8, over 7, though the decoded a alone would
    // cost 2.
    QTest::newRow("UTF-16 counts 2 a byte") << QByteArray("\xFF\xFE"
                                                          "a\0",
                                                          4)
                                            << qint64(0) << qint64(7) << false;
    QTest::newRow("no cost bound") << QByteArray(100000, '\n') << qint64(100) << qint64(-1) << true;
}

void TextLinesTest::costBound() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, lineCost);
    QFETCH(qint64, maxCost);
    QFETCH(bool, within);
    // Line count and length stay at their defaults so that only the cost decides.
    TextBounds bounds;
    bounds.lineCost = lineCost;
    bounds.maxCost = maxCost;
    checkBounds(bytes, bounds, within);
    const std::optional<TextList> lines = readTextList(bytes, bounds);
    // An accepted list's measured cost must not exceed the bound, so textCost agrees with the
    // meter.
    if (within && maxCost >= 0)
        QVERIFY(textCost(*lines, lineCost) <= maxCost);
}

void TextLinesTest::linesShareOneBuffer() {
    const QStringList lines = readTextLines("ab\r\ncd\r\n\r\nef");
    QCOMPARE(lines, (QStringList{"ab", "cd", "", "ef"}));
    // One after the other in one buffer, the line ends left out.
    QCOMPARE(lines[1].constData(), lines[0].constData() + 2);
    QCOMPARE(lines[3].constData(), lines[1].constData() + 2);
    // An empty line is a null string rather than a pointer into the buffer.
    QVERIFY(lines[2].isNull());
}

void TextLinesTest::sharedLinesStayApart() {
    QStringList lines = readTextLines("abc\ndef\nghi");
    // Changing one line, its neighbours still alive, leaves them as they were.
    lines[0].append(u"XYZ");
    lines[1][0] = u'D';
    QCOMPARE(lines, (QStringList{"abcXYZ", "Def", "ghi"}));
    // A line kept alone outlives the list and the buffer's other users, and
    // may grow where its neighbours were.
    QString kept = readTextLines("abc\ndef\nghi")[1];
    QCOMPARE(kept, QString("def"));
    kept.append(u"-appended-past-the-buffer");
    QCOMPARE(kept, QString("def-appended-past-the-buffer"));
    // The part shares kept's buffer, so clearing kept must leave it intact.
    const QString part = sharedPart(kept, QStringView(kept).mid(1, 2));
    kept.clear();
    QCOMPARE(part, QString("ef"));
}

void TextLinesTest::editorSeesEachLine() {
    QStringList seen;
    // The callback receives a writable pointer and length for each non-empty line, and its edits
    // appear in the returned list.
    const auto lines = readTextList("ab\r\n\r\ncd", TextBounds(), [&](QChar *line, qsizetype n) {
        seen.append(QString(line, n));
        line[0] = line[0].toUpper();
    });
    QVERIFY(lines);
    QCOMPARE(seen, (QStringList{"ab", "cd"})); // empty lines are not handed over
    QCOMPARE(lines->toStringList(), (QStringList{"Ab", "", "Cd"}));
    QStringList marked;
    // The editor sees decoded text with the UTF-8 mark already removed.
    const auto utf8 =
        readTextList("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\nx", TextBounds(),
                     [&](QChar *line, qsizetype n) { marked.append(QString(line, n)); });
    QCOMPARE(marked, (QStringList{u"été"_qs, "x"}));
    QCOMPARE(utf8->toStringList(), marked);
}

void TextLinesTest::sharedPartOutsideTheBuffer() {
    const QString text = "abcdef";
    const QString other = "xyz";
    // Not in text: a copy of its own.
    const QString copy = sharedPart(text, QStringView(other).mid(1));
    QCOMPARE(copy, QString("yz"));
    QVERIFY(copy.constData() != other.constData() + 1);
    // In text: no copy.
    QCOMPARE(sharedPart(text, QStringView(text).mid(2, 3)).constData(), text.constData() + 2);
    // An empty part comes back null.
    QVERIFY(sharedPart(text, QStringView(text).mid(2, 0)).isNull());
    // Text without a buffer of its own (static data): a copy.
    const QString literal = QString::fromRawData(reinterpret_cast<const QChar *>(u"static"), 6);
    const QString fromLiteral = sharedPart(literal, QStringView(literal).mid(1, 3));
    QCOMPARE(fromLiteral, QString("tat"));
    QVERIFY(fromLiteral.constData() != literal.constData() + 1);
}
