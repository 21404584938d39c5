// The legal-persons view's rules: rubrics and towns of a choice, the
// community page file name, the record key, the line search and the plates.
#include "browse/legal_persons_rules.h"
#include "index/index_fields.h"

#include <QTest>

using namespace orvanel;

namespace {

// Turns whole combination lines into the three column lists the rules take, so entry i of tsO1,
// tsO2 and tsO3 always comes from line i; the rows can then be written as the lines would read.
struct Combinations {
    QStringList tsO1, tsO2, tsO3;
    explicit Combinations(const QStringList &lines) {
        for (const QString &line : lines) {
            QStringView f[3];
            splitFields(line, f, 3);
            tsO1.append(f[0].toString());
            tsO2.append(f[1].toString());
            tsO3.append(f[2].toString());
        }
    }
};

// Gives a list one compact string to compare: a disabled list reads "off" whatever it holds, an
// enabled one its entries in brackets, so an enabled empty list reads "[]".
QString describe(const ListFill &f) {
    return f.enabled ? u'[' + f.entries.join(u',') + u']' : QStringLiteral("off");
}

// Splits link lines "line¤plate" into two parallel text columns: tsO4 holds the line number, tsO5
// the plate number.
struct Links {
    QStringList tsO4, tsO5;
    explicit Links(const QStringList &lines) {
        for (const QString &line : lines) {
            QStringView f[2];
            splitFields(line, f, 2);
            tsO4.append(f[0].toString());
            tsO5.append(f[1].toString());
        }
    }
};

// Twelve plates whose image, name and complement carry their number; plate numbers are 1-based, so
// the link "2¤3" yields "N3", the entry at index 2.
struct Names {
    QStringList tsN3, tsN4, tsN5;
    Names() {
        for (int n = 1; n <= 12; ++n) {
            tsN3.append(QStringLiteral("P%1").arg(n));
            tsN4.append(QStringLiteral("N%1").arg(n));
            tsN5.append(QStringLiteral("H%1").arg(n));
        }
    }
};

} // namespace

class LegalPersonsRulesTest : public QObject {
    Q_OBJECT

private slots:
    void pageFile_data() {
        QTest::addColumn<int>("community");
        QTest::addColumn<int>("rubric");
        QTest::addColumn<int>("towns");
        QTest::addColumn<bool>("townsEnabled");
        QTest::addColumn<QString>("file");
        // Field by field the name reads 07, 00012, 03, then a fixed 010101 and ".html": each
        // selection index plus one, zero-padded to two, five and two digits.
        QTest::newRow("community 7, rubric 12, towns 3")
            << 6 << 11 << 2 << true << "070001203010101.html";
        QTest::newRow("first entries, towns disabled")
            << 0 << 0 << -1 << false << "010000101010101.html";
        // A disabled towns list is written 01 even when its selection is 4, which would otherwise
        // give 05.
        QTest::newRow("towns disabled count 1 whatever the selection")
            << 0 << 0 << 4 << false << "010000101010101.html";
        // Index -1 plus one gives 0, so every selection field becomes zeros while the fixed tail
        // stays.
        QTest::newRow("no selection gives zeros")
            << -1 << -1 << -1 << true << "000000000010101.html";
        // Only the low digits fit: 123 keeps "23", 123456 keeps "23456" and 100 keeps "00".
        QTest::newRow("last digits kept") << 122 << 123455 << 99 << true << "232345600010101.html";
    }
    void pageFile() {
        QFETCH(int, community);
        QFETCH(int, rubric);
        QFETCH(int, towns);
        QFETCH(bool, townsEnabled);
        QFETCH(QString, file);
        const QString made = communityPageFile(community, rubric, towns, townsEnabled);
        QCOMPARE(made, file);
        // Every case keeps the fixed width: 15 digits plus ".html".
        QCOMPARE(made.size(), 20);
    }

    void pageAddress() {
        // The page lives under integral/quorvel/co3/ appended to the base, which already ends with
        // a slash.
        QCOMPARE(communityPageUrl(QStringLiteral("http://u:p@h:8/"),
                                  QStringLiteral("070001203010101.html")),
                 u"http://u:p@h:8/integral/quorvel/co3/070001203010101.html"_qs);
    }

    void communityChoice_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("community");
        QTest::addColumn<QString>("rubrics");
        QTest::addColumn<QString>("towns");
        QTest::addColumn<QString>("counter");

        // Towns come only from lines whose rubric is first in the sorted rubrics when the line is
        // read. Drapiers gives only empty towns, which are not listed, and Merciers is not first
        // when its line comes, so no towns remain and the list is off.
        QTest::newRow("rubric whose towns are all empty")
            << QStringList{"Paris¤Drapiers¤", "Paris¤Drapiers¤", "Paris¤Merciers¤Paris"} << "Paris"
            << "[Drapiers,Merciers]"
            << "off"
            << "2 rubrique(s)";
        QTest::newRow("second rubric sorting first: towns of the first sorted when read")
            << QStringList{"C¤Zeta¤t1", "C¤Alpha¤t2", "C¤Zeta¤t3", "C¤Alpha¤t4"} << "C"
            << "[Alpha,Zeta]"
            << "[t1,t2,t4]"
            << "2 rubrique(s)";
        QTest::newRow("towns in reverse order come sorted")
            << QStringList{"C¤R¤Vernon", "C¤R¤Andelys"} << "C"
            << "[R]"
            << "[Andelys,Vernon]"
            << "1 rubrique(s)";
        // Neither case nor accents are folded: "paris" and "Pâris" are not Paris.
        QTest::newRow("community compared exactly")
            << QStringList{"paris¤Bouchers¤x", "Paris¤Merciers¤y", u"Pâris¤Tanneurs¤z"_qs}
            << "Paris"
            << "[Merciers]"
            << "[y]"
            << "1 rubrique(s)";
        // The rubric list drops "Merciers" as a case-only duplicate of "merciers", yet town
        // collection compares rubrics exactly, so b is not taken.
        QTest::newRow("case-only rubric duplicates once")
            << QStringList{"C¤merciers¤a", "C¤Merciers¤b"} << "C"
            << "[merciers]"
            << "[a]"
            << "1 rubrique(s)";
        // No line of D: the rubric list is empty but enabled and counts 0, and the towns list is
        // off.
        QTest::newRow("no such community: empty, still enabled") << QStringList{"C¤R¤t"} << "D"
                                                                 << "[]"
                                                                 << "off"
                                                                 << "0 rubrique(s)";
    }
    void communityChoice() {
        QFETCH(QStringList, lines);
        QFETCH(QString, community);
        QFETCH(QString, rubrics);
        QFETCH(QString, towns);
        QFETCH(QString, counter);
        const Combinations c(lines);
        const CommunityLists l = communityChosen(c.tsO1, c.tsO2, c.tsO3, community);
        QCOMPARE(describe(l.rubrics), rubrics);
        QCOMPARE(describe(l.towns), towns);
        QCOMPARE(l.xlbO04, counter);
        // An empty list has no selection (-1); any other list selects its first entry, whether
        // enabled or not.
        QCOMPARE(l.rubrics.selected, l.rubrics.entries.isEmpty() ? -1 : 0);
        QCOMPARE(l.towns.selected, l.towns.entries.isEmpty() ? -1 : 0);
    }

    void rubricChoice_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("rubric");
        QTest::addColumn<QString>("towns");
        // The towns of a rubric are collected over every community, not only one.
        QTest::newRow("shared by two communities: towns of both")
            << QStringList{"Rouen¤Merciers¤Elbeuf", "Paris¤Merciers¤Saint-Denis",
                           "Paris¤Drapiers¤Meaux"}
            << "Merciers"
            << "[Elbeuf,Saint-Denis]";
        QTest::newRow("empty towns only: disabled")
            << QStringList{"Paris¤Drapiers¤", "Paris¤Merciers¤x"} << "Drapiers"
            << "off";
        QTest::newRow("rubric compared exactly")
            << QStringList{"P¤merciers¤a", "P¤Merciers¤b"} << "Merciers"
            << "[b]";
    }
    void rubricChoice() {
        QFETCH(QStringList, lines);
        QFETCH(QString, rubric);
        QFETCH(QString, towns);
        const Combinations c(lines);
        QCOMPARE(describe(townsOfRubric(c.tsO2, c.tsO3, rubric)), towns);
    }

    void recordKey() {
        QCOMPARE(communityRecordKey("Paris", "Merciers", "Paris, Saint-Denis"),
                 u"Paris¤Merciers¤Paris, Saint-Denis"_qs);
        // No towns offered: the key ends with the separator.
        QCOMPARE(communityRecordKey("Paris", "Drapiers", QString()), u"Paris¤Drapiers¤"_qs);
    }

    void lineSearch_data() {
        QTest::addColumn<QString>("larub");
        QTest::addColumn<int>("rnag");
        // The result is the 1-based number of the first line equal to the key, ignoring case, and
        // 0 when none matches.
        QTest::newRow("exact") << "Paris¤Drapiers¤" << 2;
        QTest::newRow("case ignored") << "PARIS¤drapiers¤" << 2;
        QTest::newRow("first of two equal lines") << "Rouen¤Merciers¤Elbeuf" << 1;
        // Ignoring case does not strip accents, so é still differs from e.
        QTest::newRow("accents count") << u"Rouen¤Merciers¤Elbéuf"_qs << 0;
        QTest::newRow("a prefix is not the line") << "Paris¤Drapiers" << 0;
        QTest::newRow("none") << "Lyon¤Merciers¤" << 0;
    }
    void lineSearch() {
        QFETCH(QString, larub);
        QFETCH(int, rnag);
        const QStringList TabO01{"Rouen¤Merciers¤Elbeuf", "Paris¤Drapiers¤",
                                 "Rouen¤Merciers¤Elbeuf"};
        QCOMPARE(findCommunityLine(TabO01, larub), rnag);
    }

    // The scan ends at the first aO2 line beyond the one found.
    void plateScanStopsAtTheFirstGreaterLine() {
        const Links links({"1¤2", "2¤3", "2¤4", "3¤5", "2¤6"});
        const Names n;
        const FilterPlates p =
            collectLinkedPlates(links.tsO4, links.tsO5, 2, n.tsN3, n.tsN4, n.tsN5);
        QCOMPARE(p.noms, (QStringList{"N3", "N4"}));
        QCOMPARE(p.imag, (QStringList{"P3", "P4"}));
        QCOMPARE(p.hint, (QStringList{"H3", "H4"}));
    }

    // The plate screen, over the rules: a community choice, then a rubric
    // shared with another community whose towns sort first (empty grid, as
    // the site's pages may rely on), then the community's own towns entry.
    void sharedRubricOnThePlateScreen() {
        const QStringList TabO01{"Rouen¤Merciers¤Elbeuf", "Paris¤Merciers¤Saint-Denis",
                                 "Paris¤Drapiers¤"};
        const Combinations c(TabO01);
        const Links links({"1¤3", "2¤4", "2¤5", "3¤6"});
        const Names n;
        // Finds the key's line and returns the names of its plates; a key matching no line gives 0
        // and so no plates.
        auto plates = [&](const QString &larub) {
            return collectLinkedPlates(links.tsO4, links.tsO5, findCommunityLine(TabO01, larub),
                                       n.tsN3, n.tsN4, n.tsN5)
                .noms;
        };

        // For Paris, Saint-Denis is taken while Merciers is first; Drapiers then becomes first but
        // its town is empty, so the towns are [Saint-Denis] under the rubrics [Drapiers,
        // Merciers].
        const CommunityLists byCommunity = communityChosen(c.tsO1, c.tsO2, c.tsO3, "Paris");
        QCOMPARE(byCommunity.xlbO04, u"2 rubrique(s)"_qs); // the selection screen's counter
        const QString key1 = communityRecordKey("Paris", byCommunity.rubrics.selectedText(),
                                                byCommunity.towns.selectedText());
        // Drapiers sorts first; Saint-Denis was read while Merciers was first.
        QCOMPARE(key1, u"Paris¤Drapiers¤Saint-Denis"_qs);
        // That key matches no line of TabO01, so no plates.
        QCOMPARE(plates(key1), QStringList{});

        const ListFill drapiers = townsOfRubric(c.tsO2, c.tsO3, "Drapiers");
        QVERIFY(!drapiers.enabled);
        const QString key2 = communityRecordKey("Paris", "Drapiers", drapiers.selectedText());
        QVERIFY(key2.endsWith(u'¤'));
        QCOMPARE(plates(key2), QStringList{"N6"});

        // Merciers gathers Elbeuf from Rouen and Saint-Denis from Paris; Elbeuf sorts first and is
        // selected, so the Paris key with Elbeuf matches no line.
        const ListFill merciers = townsOfRubric(c.tsO2, c.tsO3, "Merciers");
        QCOMPARE(describe(merciers), u"[Elbeuf,Saint-Denis]"_qs);
        const QString key3 = communityRecordKey("Paris", "Merciers", merciers.selectedText());
        QCOMPARE(key3, u"Paris¤Merciers¤Elbeuf"_qs);
        QCOMPARE(plates(key3), QStringList{});

        QCOMPARE(plates(communityRecordKey("Paris", "Merciers", merciers.entries[1])),
                 (QStringList{"N4", "N5"}));
    }
};

QTEST_GUILESS_MAIN(LegalPersonsRulesTest)
#include "tst_legal_persons_rules.moc"
