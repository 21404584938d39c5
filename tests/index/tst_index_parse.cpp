// The parse rules of the seven files and the load's steps, over an in-memory
// site. What the drop-down lists show first is tested with the views' rules
// (tests/browse/tst_first_state.cpp).
#include "index_fixture.h"

#include "content/fetch.h"

#include <QLocale>
#include <QStringListModel>
#include <QTest>

#include <numeric>

using namespace orvanel;
using namespace orvanel::testing;

namespace {

// Every string list of the index, by name, for the checks that go over them all.
QList<std::pair<const char *, QStringList>> everyList(const IndexData &d) {
    // The TextList members come first; each is turned into a QStringList so lists of both kinds
    // compare as plain text. The plate rows' three lists are entered separately.
    const std::pair<const char *, const TextList *> lists[] = {
        {"tsRN1", &d.tsRN1},        {"regionNames", &d.regionNames},
        {"tsN1", &d.tsN1},          {"tsN2", &d.tsN2},
        {"tsN3", &d.tsN3},          {"tsN4", &d.tsN4},
        {"tsN5", &d.tsN5},          {"tsXNimag", &d.tsXN.imag},
        {"tsXNnoms", &d.tsXN.noms}, {"tsXNhint", &d.tsXN.hint},
        {"TabO01", &d.TabO01},      {"TabO02", &d.TabO02},
        {"tsO1", &d.tsO1},          {"tsO2", &d.tsO2},
        {"tsO3", &d.tsO3},          {"tsO4", &d.tsO4},
        {"tsO5", &d.tsO5},          {"tsXOimag", &d.tsXO.imag},
        {"tsXOnoms", &d.tsXO.noms}, {"tsXOhint", &d.tsXO.hint},
        {"TabL01", &d.TabL01},      {"TabL02", &d.TabL02},
        {"tsL1", &d.tsL1},          {"tsL2", &d.tsL2},
        {"tsL3", &d.tsL3},          {"tsL4", &d.tsL4},
        {"tsL5", &d.tsL5},          {"tsL6", &d.tsL6},
        {"tsL7", &d.tsL7},          {"tsL8", &d.tsL8},
        {"tsXLimag", &d.tsXL.imag}, {"tsXLnoms", &d.tsXL.noms},
        {"tsXLhint", &d.tsXL.hint}};
    // The sorted lists are read through items(), the form the other tests compare them in.
    const std::pair<const char *, const SortedList *> sorted[] = {
        {"tsRO1", &d.tsRO1}, {"tsRO2", &d.tsRO2}, {"tsRO3", &d.tsRO3},
        {"tsRL1", &d.tsRL1}, {"tsRL2", &d.tsRL2}, {"tsRL3", &d.tsRL3},
        {"tsRL4", &d.tsRL4}, {"tsRL5", &d.tsRL5}, {"tsRL6", &d.tsRL6}};
    // Names travel with the lists, so a comparison of two results, or a failing emptiness check,
    // can point to the list concerned.
    QList<std::pair<const char *, QStringList>> all;
    for (const auto &[name, list] : lists)
        all.append({name, list->toStringList()});
    for (const auto &[name, list] : sorted)
        all.append({name, list->items()});
    return all;
}

// Three name entries whose names are N1, N2, N3.
const QStringList kThreeNames = {u"R01A01AAAAAAAAA1N1¤c1"_qs, u"R01A01AAAAAAAAA2N2¤c2"_qs,
                                 u"R01A01AAAAAAAAA3N3¤c3"_qs};

// Every parallel group of equal count, whatever the files held.
void verifyParallel(const IndexData &d) {
    // Each check ties columns cut from the same file's lines: the five name columns to aN3's
    // count, regionNames to tsRN1, community and class columns to their tables. A parser that
    // skipped or added a value for one odd line would break one of these counts.
    const qsizetype names = d.tsN1.size();
    for (const TextList *l : {&d.tsN2, &d.tsN3, &d.tsN4, &d.tsN5})
        QCOMPARE(l->size(), names);
    QCOMPARE(d.regionNames.size(), d.tsRN1.size());
    for (const TextList *l : {&d.tsO1, &d.tsO2, &d.tsO3})
        QCOMPARE(l->size(), d.TabO01.size());
    for (const TextList *l : {&d.tsO4, &d.tsO5})
        QCOMPARE(l->size(), d.TabO02.size());
    for (const TextList *l : {&d.tsL1, &d.tsL2, &d.tsL3, &d.tsL4, &d.tsL5, &d.tsL6})
        QCOMPARE(l->size(), d.TabL01.size());
    for (const TextList *l : {&d.tsL7, &d.tsL8})
        QCOMPARE(l->size(), d.TabL02.size());
    // Each plate group adds image, name and hint together, so all three must stay the same length.
    QCOMPARE(d.tsXN.noms.size(), d.tsXN.imag.size());
    QCOMPARE(d.tsXN.hint.size(), d.tsXN.imag.size());
    QCOMPARE(d.tsXO.noms.size(), d.tsXO.imag.size());
    QCOMPARE(d.tsXO.hint.size(), d.tsXO.imag.size());
    QCOMPARE(d.tsXL.noms.size(), d.tsXL.imag.size());
    QCOMPARE(d.tsXL.hint.size(), d.tsXL.imag.size());
}

} // namespace

class IndexParseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // The rows show how a name entry is cut. tsN1 is the first three characters, tsN2 the next
    // three, and tsN3 thirteen characters from the fourth. The line is then split in two on ¤:
    // tsN4 is the first field from its seventeenth character on, and tsN5 is the second field.
    void nameEntries_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields"); // tsN1 ... tsN5

        QTest::newRow("name and complement")
            << u"R01A05XXXXXXXXXXDupont¤avocat"_qs
            << QStringList{"R01", "A05", "A05XXXXXXXXXX", "Dupont", "avocat"};
        QTest::newRow("empty complement")
            << u"R01A05XXXXXXXXXXDupont¤"_qs
            << QStringList{"R01", "A05", "A05XXXXXXXXXX", "Dupont", ""};
        // No separator puts the whole line in the second field, so the complement repeats the line
        // and the name is empty.
        QTest::newRow("no separator: complement is the whole line")
            << u"R01A05XXXXXXXXXXDupont"_qs
            << QStringList{"R01", "A05", "A05XXXXXXXXXX", "", "R01A05XXXXXXXXXXDupont"};
        QTest::newRow("second separator stays in the complement")
            << u"R01A05XXXXXXXXXXDupont¤avocat¤au Parlement"_qs
            << QStringList{"R01", "A05", "A05XXXXXXXXXX", "Dupont", u"avocat¤au Parlement"_qs};
        QTest::newRow("separator right after the head")
            << u"R01A05XXXXXXXXXX¤x"_qs << QStringList{"R01", "A05", "A05XXXXXXXXXX", "", "x"};
        // The head columns are cut from the line itself, not from the first field, so the
        // separator shows in tsN2 and tsN3. The first field, R01A0, is too short to hold a name.
        QTest::newRow("separator inside the head")
            << u"R01A0¤nom"_qs << QStringList{"R01", u"A0¤"_qs, u"A0¤nom"_qs, "", "nom"};
        QTest::newRow("short line") << u"R0"_qs << QStringList{"R0", "", "", "", "R0"};
        QTest::newRow("empty line") << QString() << QStringList{"", "", "", "", ""};
        // Trace: tsN1 is the line's one character, and the split gives an empty first field and an
        // empty rest, so tsN4 and tsN5 are both empty.
        QTest::newRow("only a separator") << u"¤"_qs << QStringList{u"¤"_qs, "", "", "", ""};
    }

    void nameEntries() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        // A well-formed line goes before the line under test, which is then read at index 1, so it
        // is parsed as a following line and not only as the first.
        MemorySite site;
        site.set("aN3.txt", {"R09Z99ZZZZZZZZZZAutre¤x", line});
        IndexData d;
        load(d, site.fetcher());
        const QStringList got = {d.tsN1.value(1), d.tsN2.value(1), d.tsN3.value(1), d.tsN4.value(1),
                                 d.tsN5.value(1)};
        QCOMPARE(got, fields);
        QCOMPARE(d.tsN1.size(), 2);
        // The names' plate rows copy the three name columns whole.
        QCOMPARE(d.tsXN.imag, d.tsN3);
        QCOMPARE(d.tsXN.noms, d.tsN4);
        QCOMPARE(d.tsXN.hint, d.tsN5);
    }

    // Entries with the same name are not merged: each Dupont line keeps its own row.
    void sameNameTwiceKeptTwice() {
        MemorySite site;
        site.set("aN3.txt", {u"R01A05XXXXXXXXX1Dupont¤a"_qs, u"R01A05XXXXXXXXX2Dupont¤b"_qs});
        IndexData d;
        load(d, site.fetcher());
        QCOMPARE(d.tsN4, (QStringList{"Dupont", "Dupont"}));
    }

    void regions() {
        MemorySite site;
        site.set("aN1.txt", {"R01Alsace", "R02Anjou", "R0"});
        IndexData d;
        load(d, site.fetcher());
        // Regions are cut at three characters, the code first and the name after, so R0 gives code
        // R0 and an empty name, keeping both lists aligned.
        QCOMPARE(d.tsRN1, (QStringList{"R01", "R02", "R0"}));
        // Region list entry 2 (Anjou) has its code at index 1.
        QCOMPARE(d.regionNames, (QStringList{"Alsace", "Anjou", ""}));
    }

    // A register line gives reg from its first three characters, gis from the next three and ngi
    // from the rest. R02A is short, so gis holds only A and ngi is empty.
    void registers() {
        MemorySite site;
        site.set("aN2.txt", {"R01A05Registre d'Alsace", "R02A"});
        IndexData d;
        load(d, site.fetcher());
        QCOMPARE(d.ChargeN02.size(), 2);
        QCOMPARE(d.ChargeN02[0].reg, u"R01"_qs);
        QCOMPARE(d.ChargeN02[0].gis, u"A05"_qs);
        QCOMPARE(d.ChargeN02[0].ngi, u"Registre d'Alsace"_qs);
        QCOMPARE(d.ChargeN02[1].reg, u"R02"_qs);
        QCOMPARE(d.ChargeN02[1].gis, u"A"_qs);
        QCOMPARE(d.ChargeN02[1].ngi, QString());
    }

    // tsRO1 holds every distinct community, sorted. tsRO2 holds the rubrics of lines whose
    // community equals the first line's. tsRO3 holds the non-empty towns of lines matching both
    // the first line's community and its rubric.
    void combinations_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("communities"); // tsRO1
        QTest::addColumn<QStringList>("rubrics");     // tsRO2
        QTest::addColumn<QStringList>("towns");       // tsRO3

        QTest::newRow("rubrics of the first line's community")
            << QStringList{u"Rouen¤Drapiers¤"_qs, u"Paris¤Merciers¤"_qs, u"Rouen¤Bouchers¤"_qs}
            << QStringList{"Paris", "Rouen"} << QStringList{"Bouchers", "Drapiers"}
            << QStringList{};
        // Sceaux and Melun differ from Paris and Marchands only by case and are left out. Meaux
        // has another rubric, and the last line's empty town is not added.
        QTest::newRow("towns of the first community and rubric, compared exactly")
            << QStringList{u"Paris¤Marchands¤Paris, Saint-Denis"_qs,
                           u"Paris¤Marchands¤Versailles"_qs,
                           u"Paris¤Drapiers¤Meaux"_qs,
                           u"paris¤Marchands¤Sceaux"_qs,
                           u"Paris¤marchands¤Melun"_qs,
                           u"Paris¤Marchands¤"_qs}
            << QStringList{"Paris"} << QStringList{"Drapiers", "Marchands"}
            << QStringList{"Paris, Saint-Denis", "Versailles"};
        // Trace with the three-field split: Paris¤Marchands gives Paris, an empty rubric and the
        // town Marchands; Paris gives empty, empty, Paris; A¤B¤C¤D gives A, B, C¤D. The first
        // community, Paris, has only the empty rubric, which tsRO2 keeps, and one town, Marchands.
        QTest::newRow("short lines shift into the towns")
            << QStringList{u"Paris¤Marchands"_qs, u"Paris"_qs, u"A¤B¤C¤D"_qs}
            << QStringList{"", "A", "Paris"} << QStringList{""} << QStringList{"Marchands"};
        QTest::newRow("no lines") << QStringList{} << QStringList{} << QStringList{}
                                  << QStringList{};
    }

    void combinations() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, communities);
        QFETCH(QStringList, rubrics);
        QFETCH(QStringList, towns);
        MemorySite site;
        site.set("aO1.txt", lines);
        IndexData d;
        load(d, site.fetcher());

        // TabO01 keeps the descrambled lines as they were, beside the sorted lists built from
        // them.
        QCOMPARE(d.TabO01, lines);
        QCOMPARE(d.tsRO1.items(), communities);
        QCOMPARE(d.tsRO2.items(), rubrics);
        QCOMPARE(d.tsRO3.items(), towns);
    }

    // The three community columns follow the three-field split, so the one-word line Paris ends up
    // in tsO3, not tsO1.
    void combinationColumns() {
        MemorySite site;
        site.set("aO1.txt", {u"Paris¤Marchands¤Paris, Saint-Denis"_qs, u"Paris"_qs});
        IndexData d;
        load(d, site.fetcher());
        QCOMPARE(d.tsO1, (QStringList{"Paris", ""}));
        QCOMPARE(d.tsO2, (QStringList{"Marchands", ""}));
        QCOMPARE(d.tsO3, (QStringList{"Paris, Saint-Denis", "Paris"}));
    }

    // Class lines have six levels. tsRL1 takes every level-one value. A line adds a lower level's
    // value only while each level above it matches the smallest value so far at that level, and a
    // reference that later drops does not remove what earlier lines added.
    void classEntries_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<QStringList>>("results"); // tsRL1 ... tsRL6

        // Trace: Noblesse is the first reference, so Titres and Ducs are added. Clergé is smaller,
        // becomes the reference and adds Abbés, and its empty lower levels add nothing.
        QTest::newRow("reference is the smallest value so far")
            << QStringList{u"Noblesse¤Titres¤Ducs¤¤¤"_qs, u"Clergé¤Abbés¤¤¤¤"_qs}
            << QList<QStringList>{
                   {u"Clergé"_qs, "Noblesse"}, {u"Abbés"_qs, "Titres"}, {"Ducs"}, {}, {}, {}};
        // Trace at level five: lines one and two reach it through A and add B. Line three has X at
        // level four, larger than A, so neither Y nor Z at level six is added.
        QTest::newRow("descends through every level")
            << QStringList{u"Noblesse¤Titres¤Ducs¤A¤B¤C"_qs, u"Noblesse¤Titres¤Comtes¤A¤B¤D"_qs,
                           u"Noblesse¤Armes¤Barons¤X¤Y¤Z"_qs}
            << QList<QStringList>{
                   {"Noblesse"}, {"Armes", "Titres"}, {"Barons", "Comtes", "Ducs"}, {"A", "X"},
                   {"B"},        {"C", "D"}};
        QTest::newRow("only the two upper levels")
            << QStringList{u"Noblesse¤Titres¤¤¤¤"_qs, u"Noblesse¤Armes¤¤¤¤"_qs}
            << QList<QStringList>{{"Noblesse"}, {"Armes", "Titres"}, {}, {}, {}, {}};
        // The six-field split gives Noblesse, Titres, three empties and Ducs. The empty third
        // level ends the descent, so Ducs reaches tsL6 but no sorted list.
        QTest::newRow("missing separators: the rest is sort key 3, champ empty stops")
            << QStringList{u"Noblesse¤Titres¤Ducs"_qs}
            << QList<QStringList>{{"Noblesse"}, {"Titres"}, {}, {}, {}, {}};
        QTest::newRow("no lines") << QStringList{} << QList<QStringList>{{}, {}, {}, {}, {}, {}};
    }

    void classEntries() {
        QFETCH(QStringList, lines);
        QFETCH(QList<QStringList>, results);
        MemorySite site;
        site.set("aL1.txt", lines);
        IndexData d;
        load(d, site.fetcher());

        QCOMPARE(d.TabL01, lines);
        // The six sorted lists are checked in level order against the row's six expected lists.
        const SortedList *sorted[6] = {&d.tsRL1, &d.tsRL2, &d.tsRL3, &d.tsRL4, &d.tsRL5, &d.tsRL6};
        for (int level = 0; level < 6; ++level)
            QCOMPARE(sorted[level]->items(), results[level]);
    }

    void classColumns() {
        MemorySite site;
        // The seven-value line keeps its last two values, joined by a separator, in the sixth
        // column. The short first line leaves columns three to five empty and puts Ducs sixth.
        site.set("aL1.txt", {u"Noblesse¤Titres¤Ducs"_qs, u"a¤b¤c¤d¤e¤f¤g"_qs});
        IndexData d;
        load(d, site.fetcher());
        QCOMPARE(d.tsL1, (QStringList{"Noblesse", "a"}));
        QCOMPARE(d.tsL2, (QStringList{"Titres", "b"}));
        QCOMPARE(d.tsL3, (QStringList{"", "c"}));
        QCOMPARE(d.tsL5, (QStringList{"", "e"}));
        QCOMPARE(d.tsL6, (QStringList{"Ducs", u"f¤g"_qs}));
    }

    // The same three rows in both files: legal persons take the first line as
    // reference, classes the smallest value so far.
    void referenceRulesSideBySide() {
        // Trace: legal persons keep Rouen, the first line's community, and gather both its
        // rubrics. Classes start at Rouen, then move to the smaller Paris at line two, so Drapiers
        // and Merciers are added but line three's Bouchers is not.
        MemorySite site;
        site.set("aO1.txt", {u"Rouen¤Drapiers¤"_qs, u"Paris¤Merciers¤"_qs, u"Rouen¤Bouchers¤"_qs});
        site.set("aL1.txt",
                 {u"Rouen¤Drapiers¤¤¤¤"_qs, u"Paris¤Merciers¤¤¤¤"_qs, u"Rouen¤Bouchers¤¤¤¤"_qs});
        IndexData d;
        load(d, site.fetcher());
        QCOMPARE(d.tsRO1.items(), (QStringList{"Paris", "Rouen"}));
        QCOMPARE(d.tsRL1.items(), (QStringList{"Paris", "Rouen"}));
        QCOMPARE(d.tsRO2.items(), (QStringList{"Bouchers", "Drapiers"}));
        QCOMPARE(d.tsRL2.items(), (QStringList{"Drapiers", "Merciers"}));
    }

    // A link line's first field must be exactly the text 1. Its second field is a one-based entry
    // number into the names file, and each usable number adds that entry's name, hint and image to
    // the view's plate rows, in link-line order.
    void links_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("names"); // the plate lists' names, in order

        for (const char *file : {"aO2.txt", "aL2.txt"}) {
            const QByteArray f(file);
            QTest::newRow(f + ": entries linked to line 1")
                << QString(file) << QStringList{u"1¤2"_qs, u"1¤3"_qs, u"2¤1"_qs}
                << QStringList{"N2", "N3"};
            // 01 and "1 " are not the text 1, and 2¤1 links another line, so no plate rows come.
            QTest::newRow(f + ": only the text 1 counts")
                << QString(file) << QStringList{u"01¤2"_qs, u"1 ¤2"_qs, u"2¤1"_qs} << QStringList{};
            // Rejected here: non-digits, zero, numbers past the three entries, an empty number,
            // lines with no separator (whose first field is then empty), a further separator, a
            // space or sign, and a value too large to parse. Only 1¤3 reaches N3.
            QTest::newRow(f + ": unusable entry numbers skipped")
                << QString(file) << QStringList{u"1¤abc"_qs, u"1¤0"_qs,
                                                u"1¤4"_qs,   u"1¤"_qs,
                                                u"1"_qs,     u"1¤2¤3"_qs,
                                                u"1¤ 2"_qs,  u"1¤+2"_qs,
                                                u"1¤-1"_qs,  u"1¤99999999999999999999999"_qs,
                                                u"1¤3"_qs,   u""_qs,
                                                u"¤"_qs}
                << QStringList{"N3"};
        }
    }

    void links() {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, names);
        MemorySite site;
        // Three entries, N1 to N3, give link numbers one to three something to point at.
        site.set("aN3.txt", kThreeNames);
        site.set(file, lines);
        IndexData d;
        load(d, site.fetcher());

        const bool legal = file == "aO2.txt";
        const TextList &tab = legal ? d.TabO02 : d.TabL02;
        const TextList &first = legal ? d.tsO4 : d.tsL7;
        const TextList &second = legal ? d.tsO5 : d.tsL8;
        const TextList &noms = legal ? d.tsXO.noms : d.tsXL.noms;
        const TextList &hint = legal ? d.tsXO.hint : d.tsXL.hint;
        const TextList &imag = legal ? d.tsXO.imag : d.tsXL.imag;
        // The two link columns keep one value per line, usable or not, so they stay aligned with
        // the table while the plate rows hold only the linked entries.
        QCOMPARE(tab.toStringList(), lines);
        QCOMPARE(first.size(), lines.size());
        QCOMPARE(second.size(), lines.size());
        QCOMPARE(noms.toStringList(), names);
        QCOMPARE(hint.size(), names.size());
        QCOMPARE(imag.size(), names.size());
        // Each plate's hint and image must come from the same names entry as its name, found here
        // by name because the three names differ.
        for (qsizetype i = 0; i < names.size(); ++i) {
            const qsizetype entry = d.tsN4.indexOf(names[i]);
            QCOMPARE(hint[i], d.tsN5[entry]);
            QCOMPARE(imag[i], d.tsN3[entry]);
        }
        // The other view's link lists stay untouched.
        QVERIFY((legal ? d.tsL7 : d.tsO4).isEmpty());
    }

    void linkFields() {
        MemorySite site;
        site.set("aO2.txt", {u"1¤12"_qs, u"7"_qs, u"2¤3¤4"_qs});
        IndexData d;
        load(d, site.fetcher());
        // The columns follow the two-field split: 7 alone becomes an empty first field and 7, and
        // a second separator stays in the second field.
        QCOMPARE(d.tsO4, (QStringList{"1", "", "2"}));
        QCOMPARE(d.tsO5, (QStringList{"12", "7", u"3¤4"_qs}));
    }

    // Link lines without a names file still fill their columns, but there is no entry to build
    // plate rows from.
    void linksWithoutNames() {
        MemorySite site;
        site.set("aO2.txt", {u"1¤1"_qs, u"1¤2"_qs});
        site.set("aL2.txt", {u"1¤1"_qs});
        IndexData d;
        load(d, site.fetcher());
        QCOMPARE(d.tsO4.size(), 2);
        QCOMPARE(d.tsL7.size(), 1);
        QVERIFY(d.tsXO.imag.isEmpty());
        QVERIFY(d.tsXL.imag.isEmpty());
    }

    // Lines of every sort, in every file at once: the load finishes and every
    // parallel group keeps equal counts.
    void strangeLinesInEveryFile() {
        // The cases are an empty line, one and many separators, a lone high and low surrogate, a
        // very long line, fifty thousand separators, punctuation, an entry number far past any
        // integer, and a valid link.
        const QStringList strange = {
            "",
            u"¤"_qs,
            u"¤¤¤¤¤¤¤¤¤¤"_qs,
            QString(QChar(0xD800)) + u"¤"_qs + QChar(0xDC00),
            QString(200000, u'x'),
            QString(50000, u'¤'),
            "\t<>!}`",
            u"1¤"_qs + QString(5000, u'9'),
            u"1¤1"_qs,
        };
        // UTF-16 with its mark, so that the lone surrogates reach the parsers.
        QStringList scrambled = strange;
        // scrambleAll changes the copy in place, so strange keeps the plain lines for the
        // comparisons below.
        Descrambler().scrambleAll(scrambled);
        // Joining leaves the last line without an end; the count check below expects all nine
        // lines to load anyway.
        const QString text = scrambled.join(u"\r\n"_qs);
        QByteArray bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        MemorySite site;
        // Every file gets the same bytes, so each parser meets every strange line.
        for (const char *file :
             {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt", "aO2.txt", "aL1.txt", "aL2.txt"})
            site.setRaw(file, bytes);
        IndexData d;
        LoadRecord record;
        load(d, site.fetcher(), &record);
        QCOMPARE(record.steps.size(), 16);
        // Every line becomes a name entry, whatever its shape.
        QCOMPARE(d.tsN1.size(), strange.size());
        QCOMPARE(d.TabL02, strange);
        // "1¤1" names the first entry, an empty line.
        QCOMPARE(d.tsXO.imag, QStringList{QString()});
        verifyParallel(d);
    }

    void progressStepsAndHooks() {
        MemorySite site;
        site.set("aN1.txt", {"R01Alsace"});
        site.set("aN3.txt", kThreeNames);
        IndexData d;
        LoadRecord record;
        load(d, site.fetcher(), &record);

        // Twelve amounts summing to twenty, the same count and sum the failing loads report, so
        // progress does not depend on what the files held.
        QCOMPARE(record.amounts, (QList<int>{2, 1, 2, 1, 2, 1, 2, 2, 2, 2, 1, 2}));
        QList<int> steps;
        for (int s = 1; s <= 16; ++s)
            steps.append(s);
        QCOMPARE(record.steps, steps);
        // Versions check inside step 2, names view's first state inside step 16.
        QCOMPARE(record.events.indexOf("versions"), record.events.indexOf("step 1") + 1);
        // stepDone records only once a step has ended. An event right after step 1 therefore ran
        // inside step 2, and one right before step 16 ran inside step 16.
        QCOMPARE(record.events.indexOf("names"), record.events.indexOf("step 16") - 1);
    }

    // The names hook is handed the index after the link files are parsed, so it sees all three
    // names and the one class plate made from aL2's 1¤3.
    void namesHookSeesTheLoadedIndex() {
        MemorySite site;
        site.set("aN3.txt", kThreeNames);
        site.set("aL2.txt", {u"1¤3"_qs});
        IndexData d;
        LoadHooks hooks;
        qsizetype namesSeen = -1, platesSeen = -1;
        hooks.namesFirstState = [&](IndexData &data) {
            namesSeen = data.tsN4.size();
            platesSeen = data.tsXL.noms.size();
        };
        AjoutBases(d, site.fetcher(), Descrambler(), hooks);
        QCOMPARE(namesSeen, 3);
        QCOMPARE(platesSeen, 1);
    }

    void failures_data() {
        QTest::addColumn<bool>("throwing"); // fetch throws, or every file arrives empty
        QTest::newRow("every fetch throws") << true;
        QTest::newRow("every file empty") << false;
    }

    // A throwing fetch and a file that arrives empty end the same way: all sixteen steps run,
    // progress keeps its twelve amounts, and nothing is kept.
    void failures() {
        QFETCH(bool, throwing);
        MemorySite site;
        if (throwing)
            for (const char *file :
                 {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt", "aO2.txt", "aL1.txt", "aL2.txt"})
                site.fail(file);
        IndexData d;
        LoadRecord record;
        load(d, site.fetcher(), &record);

        QCOMPARE(record.steps.size(), 16);
        QCOMPARE(record.amounts.size(), 12);
        QCOMPARE(std::accumulate(record.amounts.begin(), record.amounts.end(), 0), 20);
        // Every list empty: the drop-down lists then hold only their fixed
        // entries (tst_first_state's empty index).
        QVERIFY(d.ChargeN02.isEmpty());
        for (const auto &[name, list] : everyList(d))
            QVERIFY2(list.isEmpty(), name);
    }

    // A failed registers file leaves ChargeN02 empty while the regions and names on either side of
    // it load.
    void registersAloneMissing() {
        MemorySite site;
        site.set("aN1.txt", {"R01Alsace"});
        site.fail("aN2.txt");
        site.set("aN3.txt", kThreeNames);
        IndexData d;
        load(d, site.fetcher());
        QVERIFY(d.ChargeN02.isEmpty());
        QCOMPARE(d.tsRN1, QStringList{"R01"});
        QCOMPARE(d.tsN4, (QStringList{"N1", "N2", "N3"}));
    }

    // A failed names file must not leave the previous file's lines behind.
    void failedNamesFileLeavesNoLinesOfThePreviousOne() {
        // aN2 loads one line just before aN3's fetch fails; tsN1 staying empty shows that line was
        // not parsed again as a name entry.
        MemorySite site;
        site.set("aN2.txt", {"R01A01Registre"});
        site.fail("aN3.txt");
        IndexData d;
        load(d, site.fetcher());
        QCOMPARE(d.ChargeN02.size(), 1);
        QVERIFY(d.tsN1.isEmpty());
    }

    // The same site with other line ends (and a byte-order mark) gives the
    // same lists: the fields are parts of one buffer whatever the ends were.
    void lineEndsGiveTheSameLists_data() {
        // from and to are the byte sequences swapped in each CR LF file. markFirst instead
        // rebuilds the file as UTF-8 behind its mark.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("markFirst");
        QTest::newRow("LF") << QByteArray("\r\n") << QByteArray("\n") << false;
        QTest::newRow("CR") << QByteArray("\r\n") << QByteArray("\r") << false;
        QTest::newRow("UTF-8 mark, CR LF") << QByteArray() << QByteArray() << true;
    }

    void lineEndsGiveTheSameLists() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, markFirst);
        // The lines include empty ones, short heads, missing separators and a seventh class value,
        // so the comparison covers the edge cases of every column.
        const QHash<QString, QStringList> files = {
            {"aN1.txt", {u"R01Alsace"_qs, u""_qs, u"R02Île"_qs}},
            {"aN2.txt", {u"R01A01Registre"_qs, u"R0"_qs}},
            {"aN3.txt", kThreeNames + QStringList{u""_qs, u"R01A01AAAAAAAAA4"_qs}},
            {"aO1.txt", {u"Paris¤Marchands¤Paris, Saint-Denis"_qs, u"Paris"_qs, u"¤¤"_qs}},
            {"aO2.txt", {u"1¤2"_qs, u"1¤"_qs, u"¤1"_qs, u"12"_qs}},
            {"aL1.txt", {u"Clergé¤Abbés¤Mitrés¤A¤B¤C¤D"_qs, u"Noblesse¤Titres¤¤¤¤"_qs}},
            {"aL2.txt", {u"1¤1"_qs, u"2¤"_qs}}};
        MemorySite crlf, other;
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QByteArray bytes = scrambledFile(it.value());
            crlf.setRaw(it.key(), bytes);
            // The replace runs on a copy, so the CR LF bytes stay intact for the crlf site.
            QByteArray changed = markFirst ? QByteArray() : QByteArray(bytes).replace(from, to);
            if (markFirst) {
                // The same text in UTF-8 behind its mark.
                const Descrambler d;
                // The UTF-8 mark starts the file, and each line is scrambled and then encoded as
                // UTF-8 instead of Windows-1252.
                changed = "\xEF\xBB\xBF";
                for (const QString &line : it.value())
                    changed += d.scramble(line).toUtf8() + "\r\n";
            }
            // The last line without its end.
            if (it.key() == "aL1.txt" && !markFirst)
                changed.chop(to.size());
            other.setRaw(it.key(), changed);
        }
        IndexData expected, d;
        load(expected, crlf.fetcher());
        load(d, other.fetcher());
        // These checks pin the reference load itself: two class lines, and ¤¤ splitting into three
        // empty fields so its town is empty.
        QCOMPARE(expected.TabL01.size(), 2);
        QCOMPARE(expected.tsO3, (QStringList{"Paris, Saint-Denis", "Paris", ""}));
        // Comparing every named list at once covers all columns and sorted lists of the seven
        // files.
        QCOMPARE(everyList(d), everyList(expected));
        QCOMPARE(d.ChargeN02.size(), expected.ChargeN02.size());
        // ChargeN02 is not a string list, so its register names are compared entry by entry.
        for (qsizetype i = 0; i < d.ChargeN02.size(); ++i)
            QCOMPARE(d.ChargeN02[i].ngi, expected.ChargeN02[i].ngi);
    }

    // A file just within its bounds loads; past one, it counts as a file that
    // did not arrive and the others load all the same.
    void linesAtTheBounds_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("lines");
        // The bounds are read from kIndexTextBounds, so the rows follow any change to them.
        const qsizetype longest = kIndexTextBounds.maxLineBytes;
        const qsizetype most = kIndexTextBounds.maxLines;
        // A line of exactly maxLineBytes bytes plus CR LF loads as one line; one byte more and the
        // whole file is dropped.
        QTest::newRow("line at the length bound") << "aL1.txt" << QByteArray(longest, 'x') + "\r\n"
                                                  << qsizetype(1);
        QTest::newRow("line one byte too long")
            << "aL1.txt" << QByteArray(longest + 1, 'x') + "\r\n"
            << qsizetype(0);
        // Each newline byte ends one empty line, so maxLines newlines make exactly maxLines lines;
        // one more and the file is dropped.
        QTest::newRow("lines at the count bound") << "aO2.txt" << QByteArray(most, '\n') << most;
        QTest::newRow("one line too many")
            << "aO2.txt" << QByteArray(most + 1, '\n') << qsizetype(0);
    }

    void linesAtTheBounds() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, lines);
        MemorySite site;
        site.set("aN1.txt", {"R01Alsace"});
        site.setRaw(file, bytes);
        IndexData d;
        load(d, site.fetcher());
        // A dropped file leaves its table and its columns empty together, while aN1 still loads
        // beside it.
        QCOMPARE((file == "aL1.txt" ? d.TabL01 : d.TabO02).size(), lines);
        QCOMPARE((file == "aL1.txt" ? d.tsL6 : d.tsO5).size(), lines);
        QCOMPARE(d.regionNames, QStringList{"Alsace"});
    }

    // The fields share their file's text: whatever holds them (a copy of the
    // index, a list handed to a model, one string) keeps them whole after a
    // reload has replaced the index, and after the index has gone.
    void reloadLeavesHeldListsWhole() {
        // The second site holds other names and communities, so any of the first site's values
        // seen afterwards was kept by its holder.
        MemorySite first, second;
        first.set("aN3.txt", kThreeNames);
        first.set("aO1.txt", {u"Paris¤Marchands¤Meaux"_qs, u"Rouen¤Drapiers¤"_qs});
        first.set("aL1.txt", {u"Clergé¤Abbés¤¤¤¤"_qs});
        second.set("aN3.txt", {u"R09Z09ZZZZZZZZZ9Autre¤nom"_qs});
        second.set("aO1.txt", {u"Lyon¤Soyeux¤Lyon"_qs});

        auto d = std::make_unique<IndexData>();
        load(*d, first.fetcher());
        // A copy of the whole index, a list, one string, the plate rows, one sorted value and a
        // model's string list are all taken before the reload.
        const IndexData copy = *d;
        const TextList names = d->tsN4;
        const QString complement = d->tsN5[1];
        const PlateRows rows = d->tsXN;
        const QString firstClass = d->tsRL1[0];
        QStringListModel model;
        model.setStringList(d->TabO01.toStringList());

        load(*d, second.fetcher());
        QCOMPARE(d->tsN4, QStringList{"Autre"});
        // The index is then destroyed, and another index is loaded and reset, so the held values
        // can rely only on what they hold themselves.
        d.reset();
        IndexData again;
        load(again, second.fetcher());
        again = IndexData();

        // expected rebuilds the first site's index so the copy can be compared list by list.
        IndexData expected;
        load(expected, first.fetcher());
        QCOMPARE(everyList(copy), everyList(expected));
        QCOMPARE(names, (QStringList{"N1", "N2", "N3"}));
        QCOMPARE(complement, QString("c2"));
        QCOMPARE(rows.hint, (QStringList{"c1", "c2", "c3"}));
        QCOMPARE(firstClass, QString(u"Clergé"_qs));
        QCOMPARE(model.stringList(), expected.TabO01.toStringList());
        QCOMPARE(model.data(model.index(1)).toString(), QString(u"Rouen¤Drapiers¤"_qs));
    }

    // Stale values set before the load must be gone afterwards even though every file arrives
    // empty, so a load replaces the lists rather than adding to them.
    void loadStartsFromEmptyLists() {
        IndexData d;
        d.tsN4 = {"stale"};
        d.tsRO1.add("stale");
        d.tsRO3.add("stale");
        d.regionNames = {"stale"};
        MemorySite site;
        load(d, site.fetcher());
        QVERIFY(d.tsN4.isEmpty());
        QVERIFY(d.tsRO1.isEmpty());
        QVERIFY(d.tsRO3.isEmpty());
        QVERIFY(d.regionNames.isEmpty());
    }
};

QTEST_GUILESS_MAIN(IndexParseTest)
#include "tst_index_parse.moc"
