/*
 * Table-driven checks of two parsing helpers the index load builds on. One splits a line on ¤ into
 * a fixed number of fields. The other reads an unsigned decimal bounded by a maximum. Each row of
 * a _data slot runs through the matching slot, which also checks that cutting one field alone with
 * nthField gives the same text, at the same place in the line, as the full split.
 */
#include "index/index_fields.h"

#include <QTest>

#include <limits>

using namespace orvanel;

class IndexFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void splitFields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("fields");

        QTest::newRow("six fields") << u"Noblesse¤Titres¤Ducs¤A¤B¤C"_qs << 6
                                    << QStringList{"Noblesse", "Titres", "Ducs", "A", "B", "C"};
        // With fewer separators than fields, the leading fields take the text before each
        // separator and the rest after the last one goes to the final field. Here that is
        // Noblesse, Titres, three empties, then Ducs.
        QTest::newRow("two separators of five: the rest goes last")
            << u"Noblesse¤Titres¤Ducs"_qs << 6
            << QStringList{"Noblesse", "Titres", "", "", "", "Ducs"};
        QTest::newRow("empty lower fields")
            << u"Noblesse¤Titres¤¤¤¤"_qs << 6 << QStringList{"Noblesse", "Titres", "", "", "", ""};
        QTest::newRow("towns") << u"Paris¤Marchands¤Paris, Saint-Denis"_qs << 3
                               << QStringList{"Paris", "Marchands", "Paris, Saint-Denis"};
        QTest::newRow("empty towns")
            << u"Paris¤Marchands¤"_qs << 3 << QStringList{"Paris", "Marchands", ""};
        QTest::newRow("one separator: rubric empty")
            << u"Paris¤Marchands"_qs << 3 << QStringList{"Paris", "", "Marchands"};
        // Without a separator the whole line lands in the last field, so a two-field link like 13
        // reads as an empty first field and 13.
        QTest::newRow("no separator: all in the last")
            << u"Paris"_qs << 3 << QStringList{"", "", "Paris"};
        QTest::newRow("extra separator kept in the last")
            << u"A¤B¤C¤D"_qs << 3 << QStringList{"A", "B", u"C¤D"_qs};
        QTest::newRow("empty line") << QString() << 3 << QStringList{"", "", ""};
        // Two separators for two fields: only the first is split on, and the second stays inside
        // the last field.
        QTest::newRow("only separators") << u"¤¤"_qs << 2 << QStringList{"", u"¤"_qs};
        QTest::newRow("link") << u"1¤3"_qs << 2 << QStringList{"1", "3"};
        QTest::newRow("link without separator") << u"13"_qs << 2 << QStringList{"", "13"};
        // With a count of one there is nothing to split, so the separator stays in the single
        // field.
        QTest::newRow("one field is the whole line") << u"a¤b"_qs << 1 << QStringList{u"a¤b"_qs};
    }

    void splitFields() {
        QFETCH(QString, line);
        QFETCH(int, count);
        QFETCH(QStringList, fields);
        // got holds six views, the widest count the rows use, so every row keeps count at six or
        // less.
        QStringView got[6];
        orvanel::splitFields(line, got, count);
        QStringList gotList;
        for (int i = 0; i < count; ++i)
            gotList.append(got[i].toString());
        QCOMPARE(gotList, fields);
        // A column cuts each field alone, as the split does.
        for (int k = 0; k < count; ++k) {
            QCOMPARE(nthField(line, k, count).toString(), fields[k]);
            // Comparing data() pointers checks that nthField returns a view into line at the same
            // position as the split gave, not merely equal text.
            QCOMPARE(nthField(line, k, count).data(), got[k].data());
        }
    }

    void parseDecimal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("max");
        QTest::addColumn<qsizetype>("expected"); // -1: not a number in range

        QTest::newRow("plain") << "12" << qsizetype(100) << qsizetype(12);
        // Leading zeros are accepted and add nothing to the value.
        QTest::newRow("leading zero") << "012" << qsizetype(100) << qsizetype(12);
        QTest::newRow("at the maximum") << "100" << qsizetype(100) << qsizetype(100);
        QTest::newRow("past the maximum") << "101" << qsizetype(100) << qsizetype(-1);
        QTest::newRow("nothing allowed but zero") << "5" << qsizetype(0) << qsizetype(-1);
        // A maximum of zero still admits zero, however many zero digits spell it.
        QTest::newRow("zero when nothing else is") << "00" << qsizetype(0) << qsizetype(0);
        QTest::newRow("one digit past a small maximum") << "7" << qsizetype(6) << qsizetype(-1);
        QTest::newRow("empty") << "" << qsizetype(100) << qsizetype(-1);
        QTest::newRow("sign") << "+3" << qsizetype(100) << qsizetype(-1);
        QTest::newRow("negative") << "-1" << qsizetype(100) << qsizetype(-1);
        QTest::newRow("leading space") << " 3" << qsizetype(100) << qsizetype(-1);
        QTest::newRow("trailing space") << "3 " << qsizetype(100) << qsizetype(-1);
        QTest::newRow("letter") << "1a" << qsizetype(100) << qsizetype(-1);
        // Far more digits than the maximum allows must give no value rather than a wrapped one.
        QTest::newRow("huge") << "99999999999999999999999999" << qsizetype(1000000)
                              << qsizetype(-1);
        // Near the top of the type: the product must not overflow on the way.
        constexpr qsizetype top = std::numeric_limits<qsizetype>::max();
        // The string is larger than qsizetype can hold, so only a parse that checks the bound
        // before each multiply by ten can reject it without overflowing.
        QTest::newRow("the site check's limit, one digit over")
            << "9223372036854775809" << qsizetype(top / 10) << qsizetype(-1);
        // With the type's own maximum as the bound, exactly 9223372036854775807 is accepted and
        // the next value up is rejected.
        QTest::newRow("no limit at all, at the top") << "9223372036854775807" << top << top;
        QTest::newRow("no limit at all, past the top")
            << "9223372036854775808" << top << qsizetype(-1);
        QTest::newRow("no limit at all, long digits")
            << "123456789012345678901234567890" << top << qsizetype(-1);
        // Only ASCII digits count: the fullwidth three is refused.
        QTest::newRow("fullwidth digit") << u"３"_qs << qsizetype(100) << qsizetype(-1);
    }

    void parseDecimal() {
        QFETCH(QString, text);
        QFETCH(qsizetype, max);
        QFETCH(qsizetype, expected);
        // value_or maps the absent result to -1, which no accepted row expects, so rejection and
        // acceptance stay distinct.
        QCOMPARE(orvanel::parseDecimal(text, max).value_or(-1), expected);
    }
};

QTEST_GUILESS_MAIN(IndexFieldsTest)
#include "tst_index_fields.moc"
