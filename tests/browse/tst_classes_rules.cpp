// The classes view's rules: the cascade refill, the class page code, the
// record key, the line search and the plate collection.
#include "browse/classes_rules.h"
#include "index/index_fields.h"

#include <QTest>

using namespace orvanel;

namespace {

// Column lists from aL1 lines, cut as the load cuts them.
ClassColumns columnsOf(const QStringList &lines) {
    // Splits each line into kClassLevels fields and appends field j to column j, so each column
    // holds one level's value for every row in line order; for example, "A¤b¤c¤¤¤" adds A, b, c
    // and empty strings down the columns.
    ClassColumns columns;
    for (const QString &line : lines) {
        QStringView fields[kClassLevels];
        splitFields(line, fields, kClassLevels);
        for (int j = 0; j < kClassLevels; ++j)
            columns[j].append(fields[j].toString());
    }
    return columns;
}

// The refilled lists, one "level:[entries]" or "level:off" per level below k.
QString describe(const ClassCascade &c) {
    // Skips the levels that the cascade leaves untouched, so only refilled lists appear. When no
    // level changes the result is empty, as in the last cascade row.
    QStringList parts;
    for (int level = 1; level <= kClassLevels; ++level) {
        if (!c.changes(level))
            continue;
        const ListFill &f = c.lists[level - 1];
        // An enabled list prints as "level:[a,b]" with its entries joined by commas, and a
        // disabled one as "level:off".
        parts.append(QString::number(level) + u':' +
                     (f.enabled ? u'[' + f.entries.join(u',') + u']' : QStringLiteral("off")));
    }
    return parts.join(u' ');
}

// Fifteen name entries: plate code, name and complement carry the number.
struct Names {
    QStringList tsN3, tsN4, tsN5;
    Names() {
        // Numbers run from 1 to 15, so index n-1 holds P<n>, N<n> and H<n>. Entries 0 and 16 lie
        // outside the range, which the plate rows rely on.
        for (int n = 1; n <= 15; ++n) {
            tsN3.append(QStringLiteral("P%1").arg(n));
            tsN4.append(QStringLiteral("N%1").arg(n));
            tsN5.append(QStringLiteral("H%1").arg(n));
        }
    }
};

} // namespace

class ClassesRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Each level adds its selection plus one in a fixed width: two digits for the class, five for
    // the subclass and two for each lower list, keeping only the last digits. An enabled list with
    // no selection adds 0 and a disabled list adds 1. For example, class 12, subclass 345 and
    // champ 3 with the sort keys disabled give "12" "00345" "03" "01" "01" "01".
    void pageCode_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<QString>("code");
        const QList<bool> lowerOff{true, true, false, false, false, false};
        const QList<bool> allOn{true, true, true, true, true, true};
        QTest::newRow("first entries, lower lists disabled")
            << QList<int>{0, 0, -1, -1, -1, -1} << lowerOff << "010000101010101";
        QTest::newRow("first entries everywhere")
            << QList<int>{0, 0, 0, 0, 0, 0} << allOn << "010000101010101";
        QTest::newRow("class 12, subclass 345, champ 3, sort keys disabled")
            << QList<int>{11, 344, 2, -1, -1, -1}
            << QList<bool>{true, true, true, false, false, false} << "120034503010101";
        QTest::newRow("enabled list without selection counts 0")
            << QList<int>{0, 0, -1, 0, 0, 0} << allOn << "010000100010101";
        QTest::newRow("disabled list counts 1 whatever its selection")
            << QList<int>{0, 0, 7, 7, 7, 7} << lowerOff << "010000101010101";
        // Here 123 keeps "23", 123456 keeps "23456", and 100 keeps "00".
        QTest::newRow("last digits kept: class 123, subclass 123456, tri 3 100")
            << QList<int>{122, 123455, 0, 0, 0, 99} << allOn << "232345601010100";
        // Nothing is selected: the class adds "00" and the subclass "00000", then the disabled
        // lists add "01" each.
        QTest::newRow("empty index")
            << QList<int>{-1, -1, -1, -1, -1, -1} << lowerOff << "000000001010101";
    }
    void pageCode() {
        QFETCH(QList<int>, selected);
        QFETCH(QList<bool>, enabled);
        QFETCH(QString, code);
        std::array<int, kClassLevels> s;
        std::array<bool, kClassLevels> e;
        for (int i = 0; i < kClassLevels; ++i) {
            s[i] = selected[i];
            e[i] = enabled[i];
        }
        QCOMPARE(classPageCode(s, e), code);
        // The length is always 15: 2 + 5 + 4 × 2.
        QCOMPARE(code.size(), 15);
    }

    void pageAddress() {
        const QString file = classPageFile(QStringLiteral("010000101010101"));
        QCOMPARE(file, u"010000101010101.html"_qs);
        // The page path is appended to the base as given, which already ends with a slash.
        QCOMPARE(classPageUrl(QStringLiteral("http://u:p@h:8/"), file),
                 u"http://u:p@h:8/integral/quorvel/cl3/010000101010101.html"_qs);
    }

    void cascade_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("lists");
        QTest::addColumn<QString>("count"); // xlbL04, null unless level 1

        // Subclasses that differ only in letter case collapse into one entry; the spelling seen
        // first (s1) is kept and is the one counted.
        QTest::newRow("case-only duplicates: one entry, counted once")
            << QStringList{"A¤s1¤¤¤¤", "A¤s2¤¤¤¤", "A¤S1¤¤¤¤"} << QStringList{"A"} << 1
            << "2:[s1,s2] 3:off 4:off 5:off 6:off"
            << "2 sous-classe(s)";
        // An empty subclass is a real entry that sorts first, so only the row carrying it adds its
        // champ (c), and the row with s adds nothing below.
        QTest::newRow("empty subclass: first entry, counted")
            << QStringList{"A¤¤c¤¤¤", "A¤s¤d¤¤¤"} << QStringList{"A"} << 1
            << "2:[,s] 3:[c] 4:off 5:off 6:off"
            << "2 sous-classe(s)";
        // The chosen class matches only rows spelled exactly the same, so the lower-case and
        // accented variants are left out.
        QTest::newRow("class compared exactly")
            << QStringList{"a¤x¤¤¤¤", "A¤y¤¤¤¤", u"Á¤z¤¤¤¤"_qs} << QStringList{"A"} << 1
            << "2:[y] 3:off 4:off 5:off 6:off"
            << "1 sous-classe(s)";
        QTest::newRow("class change: champ c1 and c2, sort key 1 of c1 only")
            << QStringList{"A¤b¤c1¤x¤¤", "A¤b¤c2¤y¤¤"} << QStringList{"A"} << 1
            << "2:[b] 3:[c1,c2] 4:[x] 5:off 6:off"
            << "1 sous-classe(s)";
        QTest::newRow("champ c2 chosen: sort key 1 refilled with y")
            << QStringList{"A¤b¤c1¤x¤¤", "A¤b¤c2¤y¤¤"} << QStringList{"A", "b", "c2"} << 3
            << "4:[y] 5:off 6:off" << QString();
        QTest::newRow("no champ in the subclass: lower lists disabled")
            << QStringList{"A¤b¤¤x¤y¤z", "A¤c¤d¤¤¤"} << QStringList{"A", "b"} << 2
            << "3:off 4:off 5:off 6:off" << QString();
        // While the rows are walked, a row adds its lower values only if its upper values are the
        // current first entries. Row d comes first and adds x; row c then sorts before d, becomes
        // first, and adds y.
        QTest::newRow("first-entry rule: a later row sorting first opens its own way")
            << QStringList{"A¤b¤d¤x¤¤", "A¤b¤c¤y¤¤"} << QStringList{"A", "b"} << 2
            << "3:[c,d] 4:[x,y] 5:off 6:off" << QString();
        // Here c is first and adds y; d sorts after c, so its x is never added.
        QTest::newRow("first-entry rule: a later row sorting after is passed over")
            << QStringList{"A¤b¤c¤y¤¤", "A¤b¤d¤x¤¤"} << QStringList{"A", "b"} << 2
            << "3:[c,d] 4:[y] 5:off 6:off" << QString();
        // Because the line is cut into six fields, the seventh stays joined to the sixth as "a¤b".
        // The empty sort key 3 is not added.
        QTest::newRow("down to sort key 3, empty sort key 3 not added")
            << QStringList{"A¤b¤c¤k1¤k2¤z", "A¤b¤c¤k1¤k2¤", "A¤b¤c¤k1¤k2¤a¤b"}
            << QStringList{"A", "b", "c", "k1"} << 4 << "5:[k2] 6:[a¤b,z]" << QString();
        // The chosen "E" matches only the row spelled "E", so the list gets g and not f.
        QTest::newRow("sort key 2 chosen: only sort key 3 refilled")
            << QStringList{"A¤b¤c¤d¤e¤f", "A¤b¤c¤d¤E¤g"} << QStringList{"A", "b", "c", "d", "E"}
            << 5 << "6:[g]" << QString();
        // "B" does not equal "b", so no row matches and every list below is disabled.
        QTest::newRow("choice matching no row: every lower list off")
            << QStringList{"A¤b¤c¤¤¤"} << QStringList{"A", "B"} << 2 << "3:off 4:off 5:off 6:off"
            << QString();
        // With no rows at all, the subclass list is still enabled; it is empty and counts 0.
        QTest::newRow("empty index: empty subclass list, still enabled")
            << QStringList{} << QStringList{""} << 1 << "2:[] 3:off 4:off 5:off 6:off"
            << "0 sous-classe(s)";
        // Level 6 has no list below it, so nothing is refilled and the count stays null.
        QTest::newRow("sort key 3 changed: no list changes")
            << QStringList{"A¤b¤c¤d¤e¤f"} << QStringList{"A", "b", "c", "d", "e", "f"} << 6 << ""
            << QString();
    }
    void cascade() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, chosen);
        QFETCH(int, level);
        QFETCH(QString, lists);
        QFETCH(QString, count);
        const ClassCascade c = classLevelChanged(columnsOf(lines), chosen, level);
        QCOMPARE(describe(c), lists);
        QCOMPARE(c.xlbL04, count);
        // A null count and an empty count are not the same thing, so nullness is compared on its
        // own.
        QCOMPARE(c.xlbL04.isNull(), count.isNull());
        for (int j = 1; j <= kClassLevels; ++j) {
            const ListFill &f = c.lists[j - 1];
            // For a refilled list, the selection is 0, or -1 when the list is empty, and the text
            // is its first entry (empty when there is none). For an untouched list, the text is
            // the chosen value, or empty when fewer values were chosen.
            if (c.changes(j)) {
                // The handlers select exactly the first entries.
                QCOMPARE(f.selected, f.entries.isEmpty() ? -1 : 0);
                QCOMPARE(c.texts[j - 1], f.entries.value(0));
            } else {
                QVERIFY(f.entries.isEmpty());
                QCOMPARE(c.texts[j - 1], chosen.value(j - 1));
            }
        }
    }

    // The load's first state is the refill with no level compared.
    void loadStateIsTheRefillFromNoLevel() {
        const ClassColumns columns = columnsOf(
            {"Noblesse¤Titres¤Ducs¤¤¤", u"Clergé¤Abbés¤¤¤¤"_qs, "Noblesse¤Titres¤Ducs¤A¤¤"});
        // Level 0 with no choice rebuilds every list from all rows, sorted, so Clergé comes before
        // Noblesse.
        const auto lists = cascadeRefill(columns, {}, 0);
        QCOMPARE(lists[0], (QStringList{u"Clergé"_qs, "Noblesse"}));
        QCOMPARE(lists[1], (QStringList{u"Abbés"_qs, "Titres"}));
        QCOMPARE(lists[2], QStringList{"Ducs"});
        QCOMPARE(lists[3], QStringList{}); // the third row's class is no longer first
    }

    // Short column lists (a damaged load) read as empty cells, never past the end.
    void shortColumnsReadAsEmpty() {
        ClassColumns columns;
        columns[0] = QStringList{"A", "A"};
        columns[1] = QStringList{"b"};
        columns[2] = QStringList{"c", "d"};
        // Column 1 has one entry for two rows, so row 2 reads an empty subclass. That entry sorts
        // before b and becomes first, which is why d is added after c.
        const ClassCascade c = classLevelChanged(columns, {"A"}, 1);
        QCOMPARE(describe(c), u"2:[,b] 3:[c,d] 4:off 5:off 6:off"_qs);
    }

    void recordKey_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("larub");
        QTest::newRow("class A: champ c, sort keys empty")
            << QStringList{"A¤b¤c¤¤¤", "A¤b¤d¤x¤¤"} << QStringList{"A"} << 1 << "A¤b¤c¤¤¤";
        QTest::newRow("champ d: sort key 1 x") << QStringList{"A¤b¤c¤¤¤", "A¤b¤d¤x¤¤"}
                                               << QStringList{"A", "b", "d"} << 3 << "A¤b¤d¤x¤¤";
        QTest::newRow("subclass without champ")
            << QStringList{"A¤b¤¤¤¤", "A¤c¤e¤¤¤"} << QStringList{"A", "b"} << 2 << "A¤b¤¤¤¤";
        // All six texts are empty, which leaves only the five separators.
        QTest::newRow("empty index: five separators")
            << QStringList{} << QStringList{""} << 1 << "¤¤¤¤¤";
        // At level 6 the key takes the chosen values as given, capital F included.
        QTest::newRow("sort key 3: the six selections")
            << QStringList{"A¤b¤c¤d¤e¤f"} << QStringList{"A", "b", "c", "d", "e", "F"} << 6
            << "A¤b¤c¤d¤e¤F";
    }
    void recordKey() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, chosen);
        QFETCH(int, level);
        QFETCH(QString, larub);
        QCOMPARE(classLevelChanged(columnsOf(lines), chosen, level).larub(), larub);
    }

    // Results are 1-based line numbers, with 0 for no match. The whole line must match; letter
    // case is ignored, accented capitals included, but accents and ligatures are not folded.
    void lineSearch_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("larub");
        QTest::addColumn<int>("rnag");
        const QStringList ab{"X¤y¤¤¤¤", "A¤b¤¤¤¤"};
        // The key matches the second line, so the result is 2.
        QTest::newRow("found") << ab << "A¤b¤¤¤¤" << 2;
        QTest::newRow("case ignored") << ab << "a¤B¤¤¤¤" << 2;
        QTest::newRow("accents count") << QStringList{u"É¤b¤¤¤¤"_qs} << "E¤b¤¤¤¤" << 0;
        QTest::newRow("accented capital equals small")
            << QStringList{u"É¤b¤¤¤¤"_qs} << u"é¤B¤¤¤¤"_qs << 1;
        QTest::newRow("two equal lines: the first")
            << QStringList{"A¤b¤¤¤¤", "A¤b¤¤¤¤"} << "A¤b¤¤¤¤" << 1;
        QTest::newRow("same start, other length") << QStringList{"A¤b¤¤¤¤x"} << "A¤b¤¤¤¤" << 0;
        QTest::newRow("ligature is not its letters")
            << QStringList{"C¤oeur¤¤¤¤"} << u"C¤œur¤¤¤¤"_qs << 0;
        QTest::newRow("empty index") << QStringList{} << "¤¤¤¤¤" << 0;
        // A line made only of separators is an ordinary line and is found like any other.
        QTest::newRow("a line of five separators")
            << QStringList{"A¤b¤¤¤¤", "¤¤¤¤¤"} << "¤¤¤¤¤" << 2;
    }
    void lineSearch() {
        QFETCH(QStringList, lines);
        QFETCH(QString, larub);
        QFETCH(int, rnag);
        QCOMPARE(findClassLine(lines, larub), rnag);
    }

    // The links are walked from the start. Pairs whose line equals rnag are collected in order,
    // and the walk stops at the first valid line number that exceeds rnag.
    void plateCollection_data() {
        QTest::addColumn<QStringList>("links"); // aL2 lines
        QTest::addColumn<int>("rnag");
        QTest::addColumn<QStringList>("noms");
        QTest::newRow("line 1: entries 5 and 9 in link order")
            << QStringList{"1¤9", "1¤5", "2¤7"} << 1 << QStringList{"N9", "N5"};
        QTest::newRow("line 2") << QStringList{"1¤5", "1¤9", "2¤7"} << 2 << QStringList{"N7"};
        QTest::newRow("a plate listed twice shows twice")
            << QStringList{"1¤5", "1¤5"} << 1 << QStringList{"N5", "N5"};
        QTest::newRow("pair out of order never reached")
            << QStringList{"1¤5", "2¤7", "1¤9"} << 1 << QStringList{"N5"};
        // Line numbers are read as numbers, so "01" equals 1.
        QTest::newRow("01 is line 1") << QStringList{"01¤5", "1¤6"} << 1 << QStringList{"N5", "N6"};
        QTest::newRow("no line: stops at the first pair")
            << QStringList{"1¤5", "0¤6"} << 0 << QStringList{};
        // Name entries 16, 0 and x fall outside the 15 names, or are not numbers, and are skipped
        // without stopping the walk.
        QTest::newRow("name entry outside the names index passed over")
            << QStringList{"1¤16", "1¤0", "1¤15", "1¤x"} << 1 << QStringList{"N15"};
        // "x" and " 1" (with a leading space) are not accepted as line numbers; they are skipped
        // and do not end the walk.
        QTest::newRow("line number not decimal passed over")
            << QStringList{"x¤5", "1¤6", " 1¤7"} << 1 << QStringList{"N6"};
        QTest::newRow("no links") << QStringList{} << 1 << QStringList{};
    }
    void plateCollection() {
        QFETCH(QStringList, links);
        QFETCH(int, rnag);
        QFETCH(QStringList, noms);
        QStringList tsL7, tsL8;
        // Each link is split into its two fields: the line number goes to tsL7 and the name entry
        // to tsL8.
        for (const QString &l : links) {
            QStringView f[2];
            splitFields(l, f, 2);
            tsL7.append(f[0].toString());
            tsL8.append(f[1].toString());
        }
        const Names n;
        const FilterPlates p = collectLinkedPlates(tsL7, tsL8, rnag, n.tsN3, n.tsN4, n.tsN5);
        QCOMPARE(p.noms, noms);
        QStringList imag, hint;
        for (const QString &name : noms) {
            // The plate and complement lists are rebuilt from the names by swapping the first
            // letter, which works because Names numbers all three alike.
            imag.append(u'P' + name.mid(1));
            hint.append(u'H' + name.mid(1));
        }
        QCOMPARE(p.imag, imag);
        QCOMPARE(p.hint, hint);
    }

    // The plate screen's class then champ choice, end to end over the rules.
    void classThenChampChoice() {
        const QStringList TabL01{"A¤b¤c¤¤¤", "A¤b¤d¤x¤¤"};
        const ClassColumns columns = columnsOf(TabL01);
        const QStringList tsL7{"1", "1", "2"}, tsL8{"5", "9", "7"};
        const Names n;

        const ClassCascade byClass = classLevelChanged(columns, {"A"}, 1);
        QCOMPARE(describe(byClass), u"2:[b] 3:[c,d] 4:off 5:off 6:off"_qs);
        QCOMPARE(byClass.larub(), u"A¤b¤c¤¤¤"_qs);
        const int line1 = findClassLine(TabL01, byClass.larub());
        QCOMPARE(line1, 1);
        QCOMPARE(collectLinkedPlates(tsL7, tsL8, line1, n.tsN3, n.tsN4, n.tsN5).noms,
                 (QStringList{"N5", "N9"}));

        const ClassCascade byChamp = classLevelChanged(columns, {"A", "b", "d"}, 3);
        QCOMPARE(describe(byChamp), u"4:[x] 5:off 6:off"_qs);
        QCOMPARE(byChamp.larub(), u"A¤b¤d¤x¤¤"_qs);
        const int line2 = findClassLine(TabL01, byChamp.larub());
        QCOMPARE(line2, 2);
        QCOMPARE(collectLinkedPlates(tsL7, tsL8, line2, n.tsN3, n.tsN4, n.tsN5).noms,
                 QStringList{"N7"});
    }
};

// Only the rules are under test, so no GUI application is needed.
QTEST_GUILESS_MAIN(ClassesRulesTest)
#include "tst_classes_rules.moc"
