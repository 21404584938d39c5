// The classes and legal-persons headers and the three plate filters: named
// as the window expects, and in the first state the load leaves.
#include "browse/classes_header.h"
#include "browse/legal_persons_header.h"
#include "browse/plate_filters.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace orvanel;

namespace {

QStringList entries(const QComboBox *combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

ComboState state(const QStringList &entries, bool enabled = true) {
    return {entries, entries.isEmpty() ? -1 : 0, enabled};
}

// The first state of two classification rows and three combinations.
IndexData loaded() {
    IndexData d;
    d.cbL11 = d.cbL21 = state({"Bourgeoisie", "Noblesse"});
    d.cbL12 = d.cbL22 = state({"Écuyers"});
    d.cbL13 = d.cbL23 = state({"Or"});
    d.cbL14 = d.cbL24 = state({"a"});
    d.cbL15 = d.cbL25 = state({}, false);
    d.cbL16 = d.cbL26 = state({}, false);
    d.cbO11 = d.cbO21 = state({"Paris", "Rouen"});
    d.cbO12 = d.cbO22 = state({"Bouchers", "Drapiers"});
    d.cbO13 = state({"Elbeuf"});
    d.xlbO04 = u"2 rubrique(s)"_qs;
    d.cbN21 = state({u"Toutes les régions"_qs, "Bretagne"});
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
        const IndexData index;
        LegalPersonsHeader legal(index, QString(), LegalPersonsHeader::ShowPage());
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
        QCOMPARE(names.cbN22->objectName(), u"cbN22"_qs);
        QCOMPARE(classPlates.cbL26->objectName(), u"cbL26"_qs);
        QCOMPARE(legalPlates.cbO23->objectName(), u"cbO23"_qs);
        QVERIFY(!legalPlates.cbO23->isEnabled());
        QCOMPARE(classes.findChild<QLabel *>("xlbL05")->text(), u"Tri 1 :"_qs);
        QCOMPARE(classes.cbL16->geometry(), QRect(545, 85, 90, 22));
        QCOMPARE(classPlates.cbL24->geometry(), QRect(530, 72, 90, 22));
    }

    void headersTakeTheLoadsFirstState() {
        const IndexData d = loaded();
        ClassesHeader classes;
        LegalPersonsHeader legal(d, QString(), LegalPersonsHeader::ShowPage());
        classes.takeFirstState(d);
        legal.takeFirstState(d);
        QCOMPARE(entries(classes.cbL11), QStringList({"Bourgeoisie", "Noblesse"}));
        QCOMPARE(classes.cbL11->currentIndex(), 0);
        QCOMPARE(entries(classes.cbL14), QStringList{"a"});
        QVERIFY(classes.cbL14->isEnabled());
        QVERIFY(!classes.cbL15->isEnabled());
        QCOMPARE(classes.cbL15->currentIndex(), -1);
        QCOMPARE(entries(legal.cbO12), QStringList({"Bouchers", "Drapiers"}));
        QCOMPARE(entries(legal.cbO13), QStringList{"Elbeuf"});
        QCOMPARE(legal.xlbO04->text(), u"2 rubrique(s)"_qs);
    }

    void filtersTakeTheirListsAndPlateRows() {
        const IndexData d = loaded();
        NamesPlateFilter names{ShowPlates()};
        ClassesPlateFilter classes{ShowPlates()};
        LegalPersonsPlateFilter legal{ShowPlates()};
        names.takeFirstState(d);
        classes.takeFirstState(d);
        legal.takeFirstState(d);
        QCOMPARE(entries(names.cbN21), d.cbN21.entries);
        QCOMPARE(names.cbN21->currentIndex(), 0);
        QCOMPARE(names.decompNoms(), 1);
        QCOMPARE(names.tsXN.noms, QStringList{"Le Bihan"});
        QCOMPARE(classes.tsXL.imag, QStringList{"A050000000002"});
        QCOMPARE(legal.tsXO.hint, QStringList{"drapier"});
        QVERIFY(!classes.cbL26->isEnabled());
        QCOMPARE(entries(legal.cbO22), QStringList({"Bouchers", "Drapiers"}));
        // The towns list of the plate screen waits for a rubric.
        QVERIFY(!legal.cbO23->isEnabled());
        QCOMPARE(legal.cbO23->count(), 0);
    }
};

QTEST_MAIN(TestViewPanels)
#include "tst_view_panels.moc"
