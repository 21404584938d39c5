/*
 * Checks the widget-free rules behind the names screens: fixed-width numbers, page URLs, the page
 * a name falls on, when the next button is on, and which registers and names a region or register
 * selects. It also checks the plate rows and where a given name stands in the region, register and
 * name cascade. Each data function feeds its paired test, which calls one rule and compares the
 * result. Across the rules, one register matches its code with case, while the names of several
 * registers match codes without case.
 */
#include "browse/names_rules.h"
#include "browse/page_codes.h"

#include <QTest>

using namespace orvanel;

class TestNamesRules : public QObject {
    Q_OBJECT
private slots:
    // Numbers are zero-padded to the width, and a number with more digits keeps only its last
    // width digits, so 123456 at width 5 gives 23456.
    void fixedWidthNumbers_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << 7 << 5 << "00007";
        QTest::newRow("two digits") << 3 << 2 << "03";
        QTest::newRow("exact width") << 99999 << 5 << "99999";
        QTest::newRow("too wide keeps the last digits") << 123456 << 5 << "23456";
        QTest::newRow("region 12") << 12 << 2 << "12";
        QTest::newRow("zero") << 0 << 5 << "00000";
    }
    void fixedWidthNumbers() {
        QFETCH(int, n);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(ANEX_NomFil(n, width), expected);
    }

    // A page URL is the base, then integral/quorvel/, then the directory, then the page as five
    // digits plus .html. Region numbers take two digits, and register directories follow the code,
    // A05 giving 05 and Z97 giving 97.
    void pageUrls_data() {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("http://zazoreve:pw@h:1/integral/quorvel/");
        QTest::newRow("every name") << allNamesDirectory() << 1 << base + "noms3/00/00001.html";
        QTest::newRow("region 3 page 2")
            << regionDirectory(3) << 2 << base + "regions3/03/00002.html";
        QTest::newRow("region 14") << regionDirectory(14) << 1 << base + "regions3/14/00001.html";
        QTest::newRow("register 05")
            << registerDirectory("A05") << 1 << base + "registres3/05/00001.html";
        QTest::newRow("register 97 page 120")
            << registerDirectory("Z97") << 120 << base + "registres3/97/00120.html";
    }
    void pageUrls() {
        QFETCH(QString, directory);
        QFETCH(int, page);
        QFETCH(QString, expected);
        QCOMPARE(namesPageUrl("http://zazoreve:pw@h:1/", directory, page), expected);
    }

    // Pages hold thirty names counted from index 0, so page = index/30 + 1: 29 is on page 1, 30 on
    // page 2 and 61 on page 3. No selection (-1) counts as page 1.
    void pageOfAName_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("page");
        QTest::newRow("no selection") << -1 << 1;
        QTest::newRow("first") << 0 << 1;
        QTest::newRow("last of page 1") << 29 << 1;
        QTest::newRow("first of page 2") << 30 << 2;
        QTest::newRow("45") << 45 << 2;
        QTest::newRow("61") << 61 << 3;
    }
    void pageOfAName() {
        QFETCH(int, index);
        QFETCH(int, page);
        QCOMPARE(pageOfNameIndex(index), page);
    }

    // The rows fit a rule where next is on only when a whole 30-name page follows the current one.
    // On page 2 of 90 names, names 60 to 89 fill page 3, so next is on. On page 2 of 65 names,
    // page 3 would hold only 5, so it is off. With 59 names page 2 is short.
    void nextPageButton_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("65 names, page 1") << 1 << 65 << true;
        QTest::newRow("65 names, page 2 (short page 3 not offered)") << 2 << 65 << false;
        QTest::newRow("60 names, page 2 is the last") << 2 << 60 << false;
        QTest::newRow("90 names, page 2") << 2 << 90 << true;
        QTest::newRow("59 names, page 1") << 1 << 59 << false;
        QTest::newRow("no names") << 1 << 0 << false;
    }
    void nextPageButton() {
        QFETCH(int, page);
        QFETCH(int, count);
        QFETCH(bool, enabled);
        QCOMPARE(nextPageEnabled(page, count), enabled);
    }

    // The region code must match including case, so r01's register is left out. Results keep the
    // input order and are appended to what the lists already hold.
    void registersOfOneRegionOrAll() {
        const zNrrn registers = {{"R01", "A05", "Rennes"},
                                 {"R02", "B10", "Rouen"},
                                 {"R01", "A07", "Vannes"},
                                 {"r01", "A09", "Casse différente"}};
        QStringList labels, codes;
        const QString region = "R01";
        registersOfRegion(registers, &region, labels, codes);
        QCOMPARE(labels, QStringList({"Rennes", "Vannes"}));
        QCOMPARE(codes, QStringList({"A05", "A07"}));

        // Passing no region takes every register; the preset first label stays, giving 1 + 4 = 5
        // labels.
        labels = {"Tous les registres"};
        codes.clear();
        registersOfRegion(registers, nullptr, labels, codes);
        QCOMPARE(labels.size(), 5);
        QCOMPARE(codes, QStringList({"A05", "B10", "A07", "A09"}));
    }

    void namesOfRegistersIgnoresCaseOneRegisterDoesNot() {
        // tsN2 and tsN4 are parallel: entry i's register code and name.
        const QStringList tsN2 = {"A05", "B10", "a05", "A07", "A05"};
        const QStringList tsN4 = {"Arnaud", "Bertin", "Corre", "Dupont", "Even"};
        // Several registers match case-insensitively, so a05 (Corre) counts for A05. A single
        // register needs the exact code and gets only entries 0 and 4.
        QCOMPARE(namesOfRegisters(tsN2, tsN4, {"A05", "A07"}),
                 QStringList({"Arnaud", "Corre", "Dupont", "Even"}));
        QCOMPARE(namesOfRegister(tsN2, tsN4, "A05"), QStringList({"Arnaud", "Even"}));
        QVERIFY(namesOfRegisters(tsN2, tsN4, {}).isEmpty());
    }

    // The plates of the plate screen follow the same matching as the names of
    // the selection screen, with the plate code and complement of each name;
    // lists of unequal length are read up to the shortest.
    void platesOfRegisters_data() {
        QTest::addColumn<QStringList>("codes"); // one code: that register alone
        QTest::addColumn<bool>("several");
        QTest::addColumn<QStringList>("imag");
        QTest::addColumn<QStringList>("hint");
        // Exact A05 is entries 0, 4 and 5, but tsN5 has only five entries, so entry 5 is not read.
        QTest::newRow("one register, case counts")
            << QStringList{"A05"} << false << QStringList({"P1", "P5"})
            << QStringList({"marchand", ""});
        QTest::newRow("one register, other case")
            << QStringList{"a05"} << false << QStringList({"P3"}) << QStringList({"avocat"});
        // A05 and A07 in any case give entries 0, 2, 3 and 4.
        QTest::newRow("all of a region, case ignored")
            << QStringList({"A05", "A07"}) << true << QStringList({"P1", "P3", "P4", "P5"})
            << QStringList({"marchand", "avocat", "", ""});
        QTest::newRow("no register") << QStringList() << true << QStringList() << QStringList();
        QTest::newRow("unknown register")
            << QStringList{"Z99"} << false << QStringList() << QStringList();
    }
    void platesOfRegisters() {
        QFETCH(QStringList, codes);
        QFETCH(bool, several);
        QFETCH(QStringList, imag);
        QFETCH(QStringList, hint);
        IndexData d;
        d.tsN2 = {"A05", "B10", "a05", "A07", "A05", "A05"};
        d.tsN3 = {"P1", "P2", "P3", "P4", "P5", "P6"};
        d.tsN4 = {"Arnaud", "Bertin", "Corre", "Dupont", "Even", "Sans complément"};
        d.tsN5 = {"marchand", "", "avocat", "", ""}; // one short: the sixth name is not read
        const PlateRows rows =
            several ? orvanel::platesOfRegisters(d, codes) : platesOfRegister(d, codes.value(0));
        QCOMPARE(rows.imag, imag);
        QCOMPARE(rows.hint, hint);
        QCOMPARE(rows.noms.size(), imag.size());
        // The names are those the selection screen lists for the same choice.
        const QStringList names = several ? namesOfRegisters(d.tsN2, d.tsN4, codes)
                                          : namesOfRegister(d.tsN2, d.tsN4, codes.value(0));
        // The names rule reads all six entries, so for A05 it also lists Sans complément; only the
        // first rows.noms.size() names are compared.
        QCOMPARE(rows.noms, names.mid(0, rows.noms.size()));
    }

    // Where a name stands in the cascade when the user reaches it by hand.
    void nameChoice_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("registerEntry");
        QTest::addColumn<int>("name");
        // In the fixture, R01 holds A05 then A07, R02 holds B10, and C01 belongs to R09, which is
        // not in tsRN1. Region and register columns are positions in their lists, 0 being the all
        // entry; -1 means no register.
        QTest::newRow("own register, first") << 0 << 1 << 1 << 0;
        // Entry 4 is the second exact A05 after entry 0, so it is name 1 in Rennes' list.
        QTest::newRow("own register, second of it") << 4 << 1 << 1 << 1;
        QTest::newRow("second register of the region") << 3 << 1 << 2 << 0;
        // Entry 7 follows entry 3 (A07) and entry 2 (a07), and only exact A07 counts in one
        // register's list, so it is name 1.
        QTest::newRow("a name of other case before it does not count") << 7 << 1 << 2 << 1;
        // a07 matches no register exactly, so the choice falls back to all of R01's registers,
        // where names ignore case. There A05 is at 0 and a07 at 2, giving position 1.
        QTest::newRow("code of other case: all of the region") << 2 << 1 << 0 << 1;
        QTest::newRow("other region") << 1 << 2 << 1 << 0;
        // C01's region R09 is not listed, and Z99 has no register, so both stay in the all-regions
        // list at their own entry number.
        QTest::newRow("register of no listed region: every region") << 5 << 0 << -1 << 5;
        QTest::newRow("no register: every region") << 6 << 0 << -1 << 6;
        // Entries outside 0 to 7 give no name.
        QTest::newRow("no such entry") << 8 << 0 << -1 << -1;
        QTest::newRow("negative entry") << -1 << 0 << -1 << -1;
    }
    void nameChoice() {
        QFETCH(int, entry);
        QFETCH(int, region);
        QFETCH(int, registerEntry);
        QFETCH(int, name);
        IndexData d;
        d.tsRN1 = {"R01", "R02", "R03"};
        d.ChargeN02 = {{"R01", "A05", "Rennes"},
                       {"R02", "B10", "Rouen"},
                       {"R01", "A07", "Vannes"},
                       {"R09", "C01", "Sans région"}};
        d.tsN2 = {"A05", "B10", "a07", "A07", "A05", "C01", "Z99", "A07"};
        for (int i = 0; i < d.tsN2.size(); ++i)
            d.tsN4 << QStringLiteral("Nom %1").arg(i);
        const NameChoice choice = nameChoiceOf(d, entry);
        QCOMPARE(choice.region, region);
        QCOMPARE(choice.registerEntry, registerEntry);
        QCOMPARE(choice.name, name);
        if (name < 0)
            return;
        // The names list those choices leave holds the entry at that place.
        QStringList listed = d.tsN4.toStringList();
        // Region 0 leaves the full list, so the entry's position is its own index. Otherwise
        // region and register are 1-based, because entry 0 of each list is the all entry.
        if (region > 0) {
            QStringList labels, codes;
            const QString regionCode = d.tsRN1[region - 1];
            registersOfRegion(d.ChargeN02, &regionCode, labels, codes);
            listed = registerEntry > 0 ? namesOfRegister(d.tsN2, d.tsN4, codes[registerEntry - 1])
                                       : namesOfRegisters(d.tsN2, d.tsN4, codes);
        }
        QCOMPARE(listed.value(name), d.tsN4[entry]);
    }
};

QTEST_APPLESS_MAIN(TestNamesRules)
#include "tst_names_rules.moc"
