// The names orvanel-site dump takes: each data list and each drop-down list
// under its own name, and no other name.
#include "tools/site_dump_lists.h"

#include <QTest>

using namespace orvanel;
using namespace orvanel::site;

namespace {

// Exactly the 41 names that dataListByName must accept: 23 text lists, 9 plate columns (three
// prefixes with imag, noms and hint) and 9 sorted lists.
const QStringList kDataLists = {
    "tsRN1",    "tsN1",     "tsN2",     "tsN3",     "tsN4",     "tsN5",   "tsXNimag",
    "tsXNnoms", "tsXNhint", "TabO01",   "TabO02",   "tsO1",     "tsO2",   "tsO3",
    "tsO4",     "tsO5",     "tsXOimag", "tsXOnoms", "tsXOhint", "TabL01", "TabL02",
    "tsL1",     "tsL2",     "tsL3",     "tsL4",     "tsL5",     "tsL6",   "tsL7",
    "tsL8",     "tsXLimag", "tsXLnoms", "tsXLhint", "tsRO1",    "tsRO2",  "tsRO3",
    "tsRL1",    "tsRL2",    "tsRL3",    "tsRL4",    "tsRL5",    "tsRL6"};

// Every list holding its own name, so that a name taken for another shows.
IndexData selfNamed() {
    // Each list holds one entry equal to its own name, so a lookup that returns the wrong list
    // shows a different string.
    IndexData d;
    TextList *lists[] = {&d.tsRN1,  &d.tsN1,   &d.tsN2,   &d.tsN3, &d.tsN4, &d.tsN5,
                         &d.TabO01, &d.TabO02, &d.tsO1,   &d.tsO2, &d.tsO3, &d.tsO4,
                         &d.tsO5,   &d.TabL01, &d.TabL02, &d.tsL1, &d.tsL2, &d.tsL3,
                         &d.tsL4,   &d.tsL5,   &d.tsL6,   &d.tsL7, &d.tsL8};
    const QStringList names = {"tsRN1",  "tsN1",   "tsN2",   "tsN3", "tsN4", "tsN5",
                               "TabO01", "TabO02", "tsO1",   "tsO2", "tsO3", "tsO4",
                               "tsO5",   "TabL01", "TabL02", "tsL1", "tsL2", "tsL3",
                               "tsL4",   "tsL5",   "tsL6",   "tsL7", "tsL8"};
    // lists and names are parallel arrays: entry i of one must be the list named by entry i of the
    // other.
    for (int i = 0; i < names.size(); ++i)
        *lists[i] = {names[i]};
    // One row per plate set, whose three columns hold the prefix followed by imag, noms and hint,
    // so each column answers with its own name.
    const std::pair<const char *, PlateRows *> plates[] = {
        {"tsXN", &d.tsXN}, {"tsXO", &d.tsXO}, {"tsXL", &d.tsXL}};
    for (const auto &[prefix, rows] : plates)
        rows->append(prefix + u"imag"_qs, prefix + u"noms"_qs, prefix + u"hint"_qs);
    const std::pair<const char *, SortedList *> sorted[] = {
        {"tsRO1", &d.tsRO1}, {"tsRO2", &d.tsRO2}, {"tsRO3", &d.tsRO3},
        {"tsRL1", &d.tsRL1}, {"tsRL2", &d.tsRL2}, {"tsRL3", &d.tsRL3},
        {"tsRL4", &d.tsRL4}, {"tsRL5", &d.tsRL5}, {"tsRL6", &d.tsRL6}};
    for (const auto &[name, list] : sorted)
        list->add(QString::fromLatin1(name));
    // One region, so the region drop-downs show it after the all-regions entry.
    d.regionNames = {"Bretagne"};
    return d;
}

// Flattens a state to "entries;selected;enabled", for example "Toutes les régions|Bretagne;0;1". A
// missing state becomes "none", so an unexpected nullopt fails with a readable difference.
QString describe(const std::optional<ListFill> &f) {
    if (!f)
        return QStringLiteral("none");
    return QStringLiteral("%1;%2;%3")
        .arg(f->entries.join(u'|'))
        .arg(f->selected)
        .arg(f->enabled ? 1 : 0);
}

} // namespace

class SiteDumpListsTest : public QObject {
    Q_OBJECT

private slots:
    // Each name must be found and must yield only its own one-entry list.
    void dataLists() {
        const IndexData d = selfNamed();
        for (const QString &name : kDataLists) {
            QStringList out;
            QVERIFY2(dataListByName(d, name, out), qPrintable(name));
            QCOMPARE(out, QStringList{name});
        }
    }

    void dropDownLists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        // Both region drop-downs show the same state.
        const QString regions = u"Toutes les régions|Bretagne;0;1"_qs;
        QTest::newRow("cbN11") << "cbN11" << regions;
        QTest::newRow("cbN21") << "cbN21" << regions;
        for (const char *name : {"cbO11", "cbO21"})
            QTest::newRow(name) << name << "tsRO1;0;1";
        for (const char *name : {"cbO12", "cbO22"})
            QTest::newRow(name) << name << "tsRO2;0;1";
        QTest::newRow("cbO13") << "cbO13"
                               << "tsRO3;0;1";
        // The screen digit comes first and the level second: screen 2, level 3 gives "cbL23",
        // filled from tsRL3. That makes 12 rows.
        for (int level = 1; level <= 6; ++level)
            for (int screen = 1; screen <= 2; ++screen) {
                const QString name = QStringLiteral("cbL%1%2").arg(screen).arg(level);
                QTest::newRow(qPrintable(name)) << name << QStringLiteral("tsRL%1;0;1").arg(level);
            }
    }

    void dropDownLists() {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QCOMPARE(describe(firstStateByName(selfNamed(), name)), state);
    }

    // The towns list and the lower class levels start disabled when empty.
    void emptyIndex() {
        // An empty index. cbO13 and cbL23 are empty, with nothing selected (-1), and disabled.
        // cbL12 (level 2) is empty but enabled. The region list still has its all-regions entry,
        // selected.
        const IndexData d;
        QCOMPARE(describe(firstStateByName(d, "cbO13")), u";-1;0"_qs);
        QCOMPARE(describe(firstStateByName(d, "cbL23")), u";-1;0"_qs);
        QCOMPARE(describe(firstStateByName(d, "cbL12")), u";-1;1"_qs);
        QCOMPARE(describe(firstStateByName(d, "cbN21")), u"Toutes les régions;0;1"_qs);
    }

    // Near misses must be refused by both lookups: a plate prefix with a wrong suffix, an unknown
    // prefix, a field name that is not a list, and drop-down names one digit off the valid ones.
    void otherNames() {
        const IndexData d = selfNamed();
        for (const char *name : {"", "tsZZ", "tsXNfoo", "tsXZimag", "regionNames", "cbN12", "cbN13",
                                 "cbO23", "cbL17", "xlbO04", "ChargeN02", "progress"}) {
            QStringList out;
            QVERIFY2(!dataListByName(d, QString::fromLatin1(name), out), name);
            QVERIFY2(!firstStateByName(d, QString::fromLatin1(name)), name);
        }
    }
};

QTEST_GUILESS_MAIN(SiteDumpListsTest)
#include "tst_site_dump_lists.moc"
