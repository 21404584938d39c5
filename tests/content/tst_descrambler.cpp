#include "content/alphabets.h"
#include "content/descrambler.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace orvanel;

namespace {

// The substitution as first described: a linear scan of the coded alphabet
// for every substituted position. The lookup table must agree with it.
QString scanDecode(const QString &line, const QString &coded, const QString &plain) {
    QString out = line;
    for (qsizetype i = 1; i <= line.size(); ++i) {
        if (i % 4 != 1 && i % 4 != 0)
            continue;
        const qsizetype j = coded.indexOf(line[i - 1]);
        if (j >= 0)
            out[i - 1] = plain[j];
    }
    return out;
}

} // namespace

class DescramblerTest : public QObject {
    Q_OBJECT
private slots:
    void alphabetProperties();
    void decode_data();
    void decode();
    void middlePositionsNeverChange();
    void agreesWithLinearScan();
    void scrambleThenDescrambleIsIdentity();
    void listKeepsCountAndOrder();
    void firstOccurrenceWins();
};

void DescramblerTest::alphabetProperties() {
    const QString c = QString::fromUtf16(pAlphC);
    const QString v = QString::fromUtf16(pAlphV);
    QCOMPARE(c.size(), 155);
    QCOMPARE(v.size(), 155);
    const QSet<QChar> setC(c.begin(), c.end());
    const QSet<QChar> setV(v.begin(), v.end());
    QCOMPARE(setC.size(), 155);
    QCOMPARE(setC, setV);
    for (int j = 0; j < 155; ++j)
        QVERIFY2(c[j] != v[j], qPrintable(QString("fixed position %1").arg(j)));

    int ascii = 0, high = 0;
    for (const QChar ch : setC) {
        const char16_t u = ch.unicode();
        if (u >= 0x20 && u < 0x7F) {
            ++ascii;
            QVERIFY(!QString("!<>[]}`").contains(ch));
        } else {
            ++high;
            QVERIFY(u >= 0xA3 && u <= 0x178);
        }
    }
    QCOMPARE(ascii, 88);
    QCOMPARE(high, 67);
    QVERIFY(setC.contains(QChar(u'¤')));
    QVERIFY(setC.contains(QChar(u' ')));
    // Every high character must survive a Windows-1252 file.
    for (const QChar ch : setC) {
        const char16_t u = ch.unicode();
        if (u > 0xFF)
            QVERIFY(QString(u"ŒœŠšŸ"_qs).contains(ch));
    }
}

void DescramblerTest::decode_data() {
    const QString c = QString::fromUtf16(pAlphC);
    const QString v = QString::fromUtf16(pAlphV);
    const auto plainOf = [&](QChar ch) { return v[c.indexOf(ch)]; };
    const QChar a = c[10], b = c[20], d = c[30], e = c[40], f = c[50];
    const auto str = [](std::initializer_list<QChar> chars) {
        return QString(chars.begin(), qsizetype(chars.size()));
    };

    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one character") << QString(a) << QString(plainOf(a));
    QTest::newRow("three: only the first") << str({a, b, d}) << str({plainOf(a), b, d});
    QTest::newRow("four: first and fourth")
        << str({a, b, d, e}) << str({plainOf(a), b, d, plainOf(e)});
    QTest::newRow("five: 1, 4, 5")
        << str({a, b, d, e, f}) << str({plainOf(a), b, d, plainOf(e), plainOf(f)});
    QTest::newRow("outside the set stays") << QString("!<>[]}`\t") << QString("!<>[]}`\t");
    QTest::newRow("above U+0178 stays")
        << QString(u"\u20AC\u4E00"_qs) << QString(u"\u20AC\u4E00"_qs);
}

void DescramblerTest::decode() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    const Descrambler d;
    const QString before = line;
    QCOMPARE(d.Decoder(line), expected);
    QCOMPARE(line, before); // the argument is not touched
}

void DescramblerTest::middlePositionsNeverChange() {
    const Descrambler d;
    const QString c = QString::fromUtf16(pAlphC);
    const QString line = c + c.left(17);
    const QString out = d.Decoder(line);
    QCOMPARE(out.size(), line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (i % 4 == 1 || i % 4 == 2)
            QCOMPARE(out[i], line[i]);
        else
            QVERIFY(out[i] != line[i]); // derangement: every coded character moves
    }
}

void DescramblerTest::agreesWithLinearScan() {
    const Descrambler d;
    const QString c = QString::fromUtf16(pAlphC);
    const QString v = QString::fromUtf16(pAlphV);
    QRandomGenerator rng(42);
    const QString extra = QString(u"!<>\t\u20AC\u4E00"_qs);
    for (int n = 0; n < 500; ++n) {
        QString line;
        const int len = int(rng.bounded(40));
        for (int i = 0; i < len; ++i) {
            const quint32 k = rng.bounded(160);
            line += k < 155 ? c[k] : extra[k - 155];
        }
        QCOMPARE(d.Decoder(line), scanDecode(line, c, v));
    }
}

void DescramblerTest::scrambleThenDescrambleIsIdentity() {
    const Descrambler d;
    const QStringList plain = {"",
                               "R01Alsace",
                               "A05Registre d'Alsace",
                               u"R01A05XXXXXXXXXXDupont¤avocat"_qs,
                               u"Noblesse¤Titres¤Ducs¤A¤B¤C"_qs,
                               u"Cœur¤Œillet! Ÿ € 日本"_qs};
    for (const QString &line : plain) {
        const QString scrambled = d.scramble(line);
        QCOMPARE(scrambled.size(), line.size());
        QCOMPARE(d.Decoder(scrambled), line);
    }
    QVERIFY(d.scramble(plain[1]) != plain[1]);
}

void DescramblerTest::listKeepsCountAndOrder() {
    const Descrambler d;
    QStringList lines = {"b", "", "a", "b"};
    QStringList scrambled = lines;
    d.scrambleAll(scrambled);
    d.ANEX_Decoder(scrambled);
    QCOMPARE(scrambled, lines);
    QStringList empty;
    d.ANEX_Decoder(empty);
    QVERIFY(empty.isEmpty());
}

void DescramblerTest::firstOccurrenceWins() {
    // A coded alphabet with a repeated character: the scan stops at the first.
    const Descrambler d(QStringLiteral("xax"), QStringLiteral("123"));
    QCOMPARE(d.Decoder("x"), QString("1"));
    QCOMPARE(d.Decoder("a"), QString("2"));
}

QTEST_GUILESS_MAIN(DescramblerTest)
#include "tst_descrambler.moc"
