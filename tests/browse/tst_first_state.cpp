// What the drop-down lists and the rubric counter show once the index is
// loaded, from small result lists: the worked cases of the load's parse tests
// (tests/index/tst_index_parse.cpp), seen from the lists they fill.
#include "browse/first_state.h"

#include <QTest>

using namespace orvanel;

namespace {

// A list as orvanel-site dump prints it: "#selected N enabled B", then the
// entries, one a line.
QStringList dumped(const ListFill &f) {
    return QStringList{
               QStringLiteral("#selected %1 enabled %2").arg(f.selected).arg(f.enabled ? 1 : 0)} +
           f.entries;
}

QStringList state(int selected, bool enabled, const QStringList &entries = {}) {
    return dumped({entries, selected, enabled});
}

// A result list holding these entries, given in their sorted order.
SortedList resultList(const QStringList &entries) {
    SortedList list;
    for (const QString &e : entries)
        list.add(e);
    if (list.items() != entries)
        qFatal("fixture entries not in the result lists' order");
    return list;
}

const QString kAllRegions = u"Toutes les régions"_qs;

} // namespace

class FirstStateTest : public QObject {
    Q_OBJECT

private slots:
    void regions_data() {
        QTest::addColumn<QStringList>("regionNames");
        QTest::addColumn<QStringList>("expected"); // cbN11 and cbN21

        // aN1.txt: R01Alsace, R02Anjou, R0.
        QTest::newRow("names after the fixed entry")
            << QStringList{"Alsace", "Anjou", ""}
            << state(0, true, {kAllRegions, "Alsace", "Anjou", ""});
        // An empty or missing aN1.txt, or no server at all.
        QTest::newRow("no region") << QStringList{} << state(0, true, {kAllRegions});
    }

    void regions() {
        QFETCH(QStringList, regionNames);
        QFETCH(QStringList, expected);
        IndexData d;
        d.regionNames = regionNames;
        d.tsRN1 = QStringList(regionNames.size(), u"R01"_qs);
        QCOMPARE(dumped(regionListFirstState(d)), expected);
    }

    void legalPersons_data() {
        QTest::addColumn<QStringList>("tsRO1");
        QTest::addColumn<QStringList>("tsRO2");
        QTest::addColumn<QStringList>("tsRO3");
        QTest::addColumn<QStringList>("communities"); // cbO11 and cbO21
        QTest::addColumn<QStringList>("rubrics");     // cbO12 and cbO22
        QTest::addColumn<QStringList>("towns");       // cbO13
        QTest::addColumn<QString>("counter");         // xlbO04

        QTest::newRow("rubrics of the first line's community, no towns")
            << QStringList{"Paris", "Rouen"} << QStringList{"Bouchers", "Drapiers"} << QStringList{}
            << state(0, true, {"Paris", "Rouen"}) << state(0, true, {"Bouchers", "Drapiers"})
            << state(-1, false) << u"2 rubrique(s)"_qs;
        QTest::newRow("towns of the first community and rubric")
            << QStringList{"Paris"} << QStringList{"Drapiers", "Marchands"}
            << QStringList{"Paris, Saint-Denis", "Versailles"} << state(0, true, {"Paris"})
            << state(0, true, {"Drapiers", "Marchands"})
            << state(0, true, {"Paris, Saint-Denis", "Versailles"}) << u"2 rubrique(s)"_qs;
        QTest::newRow("short lines: empty community and rubric")
            << QStringList{"", "A", "Paris"} << QStringList{""} << QStringList{"Marchands"}
            << state(0, true, {"", "A", "Paris"}) << state(0, true, {""})
            << state(0, true, {"Marchands"}) << u"1 rubrique(s)"_qs;
        // An empty or missing aO1.txt: the lists stay empty, the towns disabled.
        QTest::newRow("no lines") << QStringList{} << QStringList{} << QStringList{}
                                  << state(-1, true) << state(-1, true) << state(-1, false)
                                  << u"0 rubrique(s)"_qs;
    }

    void legalPersons() {
        QFETCH(QStringList, tsRO1);
        QFETCH(QStringList, tsRO2);
        QFETCH(QStringList, tsRO3);
        QFETCH(QStringList, communities);
        QFETCH(QStringList, rubrics);
        QFETCH(QStringList, towns);
        QFETCH(QString, counter);
        IndexData d;
        d.tsRO1 = resultList(tsRO1);
        d.tsRO2 = resultList(tsRO2);
        d.tsRO3 = resultList(tsRO3);
        const LegalPersonsFirstState first = legalPersonsFirstState(d);
        QCOMPARE(dumped(first.communities), communities);
        QCOMPARE(dumped(first.rubrics), rubrics);
        QCOMPARE(dumped(first.towns), towns);
        QCOMPARE(first.xlbO04, counter);
    }

    void classes_data() {
        QTest::addColumn<QList<QStringList>>("results");  // tsRL1 ... tsRL6
        QTest::addColumn<QList<QStringList>>("expected"); // cbL11 ... cbL16, cbL21 ... cbL26

        const QStringList off = state(-1, false);
        QTest::newRow("reference is the smallest value so far")
            << QList<QStringList>{{u"Clergé"_qs, "Noblesse"},
                                  {u"Abbés"_qs, "Titres"},
                                  {"Ducs"},
                                  {},
                                  {},
                                  {}}
            << QList<QStringList>{state(0, true, {u"Clergé"_qs, "Noblesse"}),
                                  state(0, true, {u"Abbés"_qs, "Titres"}),
                                  state(0, true, {"Ducs"}),
                                  off,
                                  off,
                                  off};
        QTest::newRow("descends through every level")
            << QList<QStringList>{{"Noblesse"},
                                  {"Armes", "Titres"},
                                  {"Barons", "Comtes", "Ducs"},
                                  {"A", "X"},
                                  {"B"},
                                  {"C", "D"}}
            << QList<QStringList>{state(0, true, {"Noblesse"}),
                                  state(0, true, {"Armes", "Titres"}),
                                  state(0, true, {"Barons", "Comtes", "Ducs"}),
                                  state(0, true, {"A", "X"}),
                                  state(0, true, {"B"}),
                                  state(0, true, {"C", "D"})};
        // Only Noblesse¤Titres¤¤¤¤ lines: levels 3 to 6 disabled.
        QTest::newRow("only the two upper levels")
            << QList<QStringList>{{"Noblesse"}, {"Armes", "Titres"}, {}, {}, {}, {}}
            << QList<QStringList>{state(0, true, {"Noblesse"}),
                                  state(0, true, {"Armes", "Titres"}),
                                  off,
                                  off,
                                  off,
                                  off};
        QTest::newRow("missing separators: champ empty")
            << QList<QStringList>{{"Noblesse"}, {"Titres"}, {}, {}, {}, {}}
            << QList<QStringList>{
                   state(0, true, {"Noblesse"}), state(0, true, {"Titres"}), off, off, off, off};
        // An empty or missing aL1.txt: the two upper lists empty but enabled.
        QTest::newRow("no lines") << QList<QStringList>{{}, {}, {}, {}, {}, {}}
                                  << QList<QStringList>{
                                         state(-1, true), state(-1, true), off, off, off, off};
    }

    void classes() {
        QFETCH(QList<QStringList>, results);
        QFETCH(QList<QStringList>, expected);
        IndexData d;
        SortedList *lists[kClassLevels] = {&d.tsRL1, &d.tsRL2, &d.tsRL3,
                                           &d.tsRL4, &d.tsRL5, &d.tsRL6};
        for (int level = 0; level < kClassLevels; ++level)
            *lists[level] = resultList(results[level]);
        // Both screens take the same first state.
        const auto first = classListsFirstState(d);
        for (int level = 0; level < kClassLevels; ++level)
            QCOMPARE(dumped(first[level]), expected[level]);
    }

    // A fresh index, as a load that got nothing leaves it: every list holds
    // only its fixed entries; the towns and class levels 3 to 6 are disabled.
    void emptyIndex() {
        const IndexData d;
        QCOMPARE(dumped(regionListFirstState(d)), state(0, true, {kAllRegions}));
        const LegalPersonsFirstState legal = legalPersonsFirstState(d);
        QCOMPARE(dumped(legal.communities), state(-1, true));
        QCOMPARE(dumped(legal.rubrics), state(-1, true));
        QCOMPARE(dumped(legal.towns), state(-1, false));
        QCOMPARE(legal.xlbO04, u"0 rubrique(s)"_qs);
        const auto classes = classListsFirstState(d);
        for (int level = 1; level <= kClassLevels; ++level) {
            QVERIFY(classes[level - 1].entries.isEmpty());
            QCOMPARE(classes[level - 1].selected, -1);
            QCOMPARE(classes[level - 1].enabled, level <= 2);
        }
    }
};

QTEST_GUILESS_MAIN(FirstStateTest)
#include "tst_first_state.moc"
