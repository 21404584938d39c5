/*
 * Tests SortedList. Added strings are kept in ascending French order, with case ignored and
 * accents ranked after the base letter, and the result does not depend on the default or system
 * locale. A string differing from an existing one only in case is rejected; the first written form
 * is kept and add reports false. The lookup by indexOf is case-insensitive, and clear lets earlier
 * strings be added again. The first test checks that CTest really set the requested system locale,
 * so the ordering checks are exercised under both C.UTF-8 and French.
 */
#include "index/sorted_list.h"

#include <QLocale>
#include <QTest>

using namespace orvanel;

class SortedListTest : public QObject {
    Q_OBJECT

private slots:
    // The run is under the locale its CTest entry asks for (C.UTF-8, or
    // French in the second run), so the order below is checked under both.
    void systemLocaleIsTheOneAsked() {
        // Set by the CTest entry; an empty value means the test was started by hand.
        const QByteArray wanted = qgetenv("ORVANEL_EXPECT_SYSTEM_LOCALE");
        if (wanted.isEmpty())
            QSKIP("run outside CTest: no locale asked for");
        QCOMPARE(QLocale::system().name(), QString::fromLatin1(wanted));
    }

    // Page positions must not depend on the user's locale: French order
    // under every default locale, the C one included (which puts "Évreux"
    // after "Rouen" by code point).
    void frenchOrderWhateverTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("system") << QLocale::system();
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden);
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey);
    }
    void frenchOrderWhateverTheLocale() {
        QFETCH(QLocale, locale);
        // Captures the current default before changing it. Restoring it before QCOMPARE matters,
        // because a failed comparison returns early and would leave later rows under the changed
        // locale.
        const QLocale saved;
        QLocale::setDefault(locale);
        SortedList list;
        // The list has nine entries, but "évreux" differs from "Évreux" only in case and is
        // dropped, leaving eight. "Zélande" comes before "zèle" because the base letters z-e-l-a
        // precede z-e-l-e.
        for (const QString &s : {u"Rouen"_qs, u"Paris"_qs, u"Évreux"_qs, u"Caen"_qs, u"évreux"_qs,
                                 u"Ingrandes"_qs, u"île"_qs, u"zèle"_qs, u"Zélande"_qs})
            list.add(s);
        QLocale::setDefault(saved);
        QCOMPARE(list.items(), (QStringList{u"Caen"_qs, u"Évreux"_qs, u"île"_qs, u"Ingrandes"_qs,
                                            u"Paris"_qs, u"Rouen"_qs, u"Zélande"_qs, u"zèle"_qs}));
    }

    void add_data() {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("items");

        // "b" precedes "B2" because it is a prefix of it once case is ignored.
        QTest::newRow("ascending whatever the case")
            << QStringList{"b", "A", "c", "B2"} << QStringList{"A", "b", "B2", "c"};
        QTest::newRow("case alone: first written form kept")
            << QStringList{"paris", "Paris", "PARIS"} << QStringList{"paris"};
        QTest::newRow("capital accented letter equals small one")
            << QStringList{u"Élan"_qs, u"élan"_qs} << QStringList{u"Élan"_qs};
        // Same base letters, so the unaccented form comes first.
        QTest::newRow("accents count")
            << QStringList{u"élan"_qs, "elan"} << QStringList{"elan", u"élan"_qs};
        // Comparing base letters gives ecol < ecri < ecu, so the accents do not move these words
        // away from "E".
        QTest::newRow("accented letters sort with their base letter")
            << QStringList{u"Écu"_qs, "Ecole", u"écrin"_qs, "Fer", "Dague"}
            << QStringList{"Dague", "Ecole", u"écrin"_qs, u"Écu"_qs, "Fer"};
        // The empty string sorts first, and its second copy is an exact duplicate.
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

    // "ROUEN" is refused as a case-only duplicate. "Paris" then goes to index 0, ahead of "Rouen".
    void addTellsWhetherInserted() {
        SortedList list;
        QVERIFY(list.add("Rouen"));
        QVERIFY(!list.add("ROUEN"));
        QVERIFY(list.add("Paris"));
        QCOMPARE(list[0], u"Paris"_qs);
    }

    // Indexes follow the sorted order: Lyon 0, Paris 1, Rouen 2. A missing string gives -1.
    void indexOfIgnoresCase() {
        SortedList list;
        for (const char *s : {"Rouen", "Paris", "Lyon"})
            list.add(s);
        QCOMPARE(list.indexOf("paris"), 1);
        QCOMPARE(list.indexOf("LYON"), 0);
        QCOMPARE(list.indexOf("Nantes"), -1);
    }

    // After clear, "A" is accepted even though "a" was there before, so cleared entries no longer
    // count as duplicates.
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
