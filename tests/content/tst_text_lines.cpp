#include "content/text_lines.h"

#include <QTest>

using namespace orvanel;

class TextLinesTest : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void windows1252HighRange();
    void encodeRoundTrip();
};

void TextLinesTest::lines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty body") << QByteArray() << QStringList();
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("final CR LF adds no line") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lone LF and lone CR") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("empty line kept") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("ANSI e acute") << QByteArray("\xE9t\xE9") << QStringList{u"été"_qs};
    QTest::newRow("ANSI currency sign") << QByteArray("a\xA4"
                                                      "b")
                                        << QStringList{u"a¤b"_qs};
    QTest::newRow("UTF-8 mark dropped")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\nx") << QStringList{u"été"_qs, "x"};
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE"
                                                  "a\0\xE9\0\r\0\n\0b\0",
                                                  12)
                                    << QStringList{u"aé"_qs, "b"};
    QTest::newRow("UTF-16 BE mark")
        << QByteArray("\xFE\xFF\0a\0\xE9\0\n\0b", 10) << QStringList{u"aé"_qs, "b"};
    QTest::newRow("NUL ends the text") << QByteArray("ab\0cd\r\nef", 9) << QStringList{"ab"};
    QTest::newRow("NUL right after a line end") << QByteArray("ab\r\n\0cd", 7) << QStringList{"ab"};
    QTest::newRow("UTF-8 mark alone") << QByteArray("\xEF\xBB\xBF") << QStringList();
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
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(text[b - 0x80], QChar(b));
    QCOMPARE(decodeWindows1252("\xA0\xFF"), QString(u"\u00A0\u00FF"_qs));
}

void TextLinesTest::encodeRoundTrip() {
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(encodeWindows1252(decodeWindows1252(all)), all);
    QCOMPARE(encodeWindows1252(u"Cœur €"_qs), QByteArray("C\x9C"
                                                         "ur \x80"));
    QCOMPARE(encodeWindows1252(u"a\u4E00b"_qs), QByteArray("a?b"));
}

QTEST_GUILESS_MAIN(TextLinesTest)
#include "tst_text_lines.moc"
