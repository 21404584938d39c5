#include "index/sorted_list.h"

#include <QLocale>
#include <QTest>

using namespace orvanel;

class SortedListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void add_data() {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("items");

        QTest::newRow("ascending whatever the case")
            << QStringList{"b", "A", "c", "B2"} << QStringList{"A", "b", "B2", "c"};
        QTest::newRow("case alone: first written form kept")
            << QStringList{"paris", "Paris", "PARIS"} << QStringList{"paris"};
        QTest::newRow("capital accented letter equals small one")
            << QStringList{u"Élan"_qs, u"élan"_qs} << QStringList{u"Élan"_qs};
        QTest::newRow("accents count")
            << QStringList{u"élan"_qs, "elan"} << QStringList{"elan", u"élan"_qs};
        QTest::newRow("accented letters sort with their base letter")
            << QStringList{u"Écu"_qs, "Ecole", u"écrin"_qs, "Fer", "Dague"}
            << QStringList{"Dague", "Ecole", u"écrin"_qs, u"Écu"_qs, "Fer"};
        QTest::newRow("empty string first") << QStringList{"a", "", ""} << QStringList{"", "a"};
        QTest::newRow("exact duplicates")
            << QStringList{"x", "x", "y", "x"} << QStringList{"x", "y"};
    }

    void add() {
        QFETCH(QStringList, added);
        QFETCH(QStringList, items);
        SortedList list;
        for (const QString &s : added)
            list.add(s);
        QCOMPARE(list.items(), items);
        QCOMPARE(list.count(), items.size());
    }

    void addTellsWhetherInserted() {
        SortedList list;
        QVERIFY(list.add("Rouen"));
        QVERIFY(!list.add("ROUEN"));
        QVERIFY(list.add("Paris"));
        QCOMPARE(list[0], u"Paris"_qs);
    }

    void indexOfIgnoresCase() {
        SortedList list;
        for (const char *s : {"Rouen", "Paris", "Lyon"})
            list.add(s);
        QCOMPARE(list.indexOf("paris"), 1);
        QCOMPARE(list.indexOf("LYON"), 0);
        QCOMPARE(list.indexOf("Nantes"), -1);
    }

    void clearEmptiesAndAcceptsAgain() {
        SortedList list;
        list.add("a");
        list.clear();
        QVERIFY(list.isEmpty());
        QVERIFY(list.add("A"));
        QCOMPARE(list.items(), QStringList{"A"});
    }
};

QTEST_GUILESS_MAIN(SortedListTest)
#include "tst_sorted_list.moc"
