// The classes and legal-persons headers and the three plate filters: named
// as the window expects, and in the first state the load leaves.
#include "browse/classes_header.h"
#include "browse/legal_persons_header.h"
#include "browse/plate_filters.h"
#include "tests/support/combo_entries.h"
#include "tests/support/find_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace orvanel;
using orvanel::testing::entries;
using orvanel::testing::widget;

namespace {

void addAll(SortedList &list, const QStringList &entries) {
    for (const QString &e : entries)
        list.add(e);
}

// The result lists of two classification rows and three combinations, one
// region.
IndexData loaded() {
    IndexData d;
    addAll(d.tsRL1, {"Bourgeoisie", "Noblesse"});
    addAll(d.tsRL2, {u"Écuyers"_qs});
    addAll(d.tsRL3, {"Or"});
    addAll(d.tsRL4, {"a"});
    addAll(d.tsRO1, {"Paris", "Rouen"});
    addAll(d.tsRO2, {"Bouchers", "Drapiers"});
    addAll(d.tsRO3, {"Elbeuf"});
    d.tsRN1 = {"R01"};
    d.regionNames = {"Bretagne"};
    d.tsXN.append("A050000000001", "Le Bihan", "marchand");
    d.tsXL.append("A050000000002", "Kerhervé", "");
    d.tsXO.append("B100000000004", "Œillet", "drapier");
    return d;
}

} // namespace

class TestViewPanels : public QObject {
    Q_OBJECT
private slots:
    void objectNames() {
        ClassesHeader classes;
        LegalPersonsHeader legal{QString(), LegalPersonsHeader::ShowPage()};
        NamesPlateFilter names{ShowPlates()};
        ClassesPlateFilter classPlates{ShowPlates()};
        LegalPersonsPlateFilter legalPlates{ShowPlates()};
        QCOMPARE(classes.objectName(), u"pnDHclasse"_qs);
        QCOMPARE(classes.background()->objectName(), u"im01"_qs);
        QCOMPARE(legal.objectName(), u"pnDHcommu"_qs);
        QCOMPARE(legal.background()->objectName(), u"im02"_qs);
        QCOMPARE(names.objectName(), u"tsh2N"_qs);
        QCOMPARE(classPlates.objectName(), u"tsh2L"_qs);
        QCOMPARE(legalPlates.objectName(), u"tsh2O"_qs);
        QCOMPARE(widget<QComboBox>(&names, "cbN22")->objectName(), u"cbN22"_qs);
        QCOMPARE(widget<QComboBox>(&classPlates, "cbL26")->objectName(), u"cbL26"_qs);
        QCOMPARE(widget<QComboBox>(&legalPlates, "cbO23")->objectName(), u"cbO23"_qs);
        QVERIFY(!widget<QComboBox>(&legalPlates, "cbO23")->isEnabled());
        QCOMPARE(classes.findChild<QLabel *>("xlbL05")->text(), u"Tri 1 :"_qs);
        QCOMPARE(widget<QComboBox>(&classes, "cbL16")->geometry(), QRect(545, 85, 90, 22));
        QCOMPARE(widget<QComboBox>(&classPlates, "cbL24")->geometry(), QRect(530, 72, 90, 22));
    }

    void headersTakeTheLoadsFirstState() {
        const IndexData d = loaded();
        ClassesHeader classes;
        LegalPersonsHeader legal{QString(), LegalPersonsHeader::ShowPage()};
        classes.takeFirstState(d);
        legal.takeFirstState(d);
        QCOMPARE(entries(widget<QComboBox>(&classes, "cbL11")),
                 QStringList({"Bourgeoisie", "Noblesse"}));
        QCOMPARE(widget<QComboBox>(&classes, "cbL11")->currentIndex(), 0);
        QCOMPARE(entries(widget<QComboBox>(&classes, "cbL14")), QStringList{"a"});
        QVERIFY(widget<QComboBox>(&classes, "cbL14")->isEnabled());
        QVERIFY(!widget<QComboBox>(&classes, "cbL15")->isEnabled());
        QCOMPARE(widget<QComboBox>(&classes, "cbL15")->currentIndex(), -1);
        QCOMPARE(entries(widget<QComboBox>(&legal, "cbO12")),
                 QStringList({"Bouchers", "Drapiers"}));
        QCOMPARE(entries(widget<QComboBox>(&legal, "cbO13")), QStringList{"Elbeuf"});
        QCOMPARE(widget<QLabel>(&legal, "xlbO04")->text(), u"2 rubrique(s)"_qs);
    }

    void filtersTakeTheirListsAndPlateRows() {
        const IndexData d = loaded();
        NamesPlateFilter names{ShowPlates()};
        ClassesPlateFilter classes{ShowPlates()};
        LegalPersonsPlateFilter legal{ShowPlates()};
        names.takeFirstState(d);
        classes.takeFirstState(d);
        legal.takeFirstState(d);
        QCOMPARE(entries(widget<QComboBox>(&names, "cbN21")),
                 QStringList({u"Toutes les régions"_qs, "Bretagne"}));
        QCOMPARE(widget<QComboBox>(&names, "cbN21")->currentIndex(), 0);
        QCOMPARE(names.decompNoms(), 1);
        QCOMPARE(names.tsXN.noms, QStringList{"Le Bihan"});
        QCOMPARE(classes.tsXL.imag, QStringList{"A050000000002"});
        QCOMPARE(legal.tsXO.hint, QStringList{"drapier"});
        QVERIFY(!widget<QComboBox>(&classes, "cbL26")->isEnabled());
        QCOMPARE(entries(widget<QComboBox>(&legal, "cbO22")),
                 QStringList({"Bouchers", "Drapiers"}));
        // The towns list of the plate screen waits for a rubric.
        QVERIFY(!widget<QComboBox>(&legal, "cbO23")->isEnabled());
        QCOMPARE(widget<QComboBox>(&legal, "cbO23")->count(), 0);
    }
};

QTEST_MAIN(TestViewPanels)
#include "tst_view_panels.moc"
