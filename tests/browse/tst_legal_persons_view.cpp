// The legal-persons header and plate filter driven through their real
// widgets: the cascade, the community page file names, the record key, the
// line found and the plates collected.
#include "browse/legal_persons_header.h"
#include "browse/plate_filters.h"
#include "tests/support/combo_entries.h"
#include "tests/support/find_widget.h"
#include "ui/drop_down.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace orvanel;
using orvanel::testing::entries;
using orvanel::testing::widget;

namespace {

// A base URL carrying a user and password and ending with a slash; kPages is where the header's
// community pages are expected.
const QString kBase = QStringLiteral("http://zazoreve:pw@127.0.0.1:1/");
const QString kPages = kBase + QStringLiteral("integral/quorvel/co3/");

// What the user does: pick an entry from the list.
void choose(QComboBox *combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// SortedList places each entry itself, so the entries may come in any order.
void addAll(SortedList &list, const QStringList &entries) {
    for (const QString &e : entries)
        list.add(e);
}

// Keeps TabO01 and the three columns line-aligned: the text before the first separator is the
// community, between the first two the rubric, and after the second the towns, empty when the line
// ends with the separator.
void addLine(IndexData &d, const QString &line) {
    const QString sep(QChar(u'¤'));
    const int a = line.indexOf(sep);
    const int b = line.indexOf(sep, a + 1);
    d.TabO01 << line;
    d.tsO1 << line.left(a);
    d.tsO2 << line.mid(a + 1, b - a - 1);
    d.tsO3 << line.mid(b + 1);
}

// Rouen: Drapiers with its towns in reverse order, then Bouchers (sorting
// first, towns empty). Paris: Merciers, Drapiers (shared with Rouen),
// Orfèvres (towns empty). Links in ascending line order, with one out of
// order at the end that the scan never reaches.
IndexData fixture() {
    // The six lines are numbered 1 to 6 in the order added; rnag and the links refer to them by
    // these numbers.
    IndexData d;
    for (const char16_t *line :
         {u"Rouen¤Drapiers¤Rouen", u"Rouen¤Drapiers¤Elbeuf", u"Rouen¤Bouchers¤",
          u"Paris¤Merciers¤Paris, Saint-Denis", u"Paris¤Drapiers¤Paris", u"Paris¤Orfèvres¤"})
        addLine(d, QString::fromUtf16(line));
    for (int n = 1; n <= 9; ++n) {
        // Plate codes are "B10" plus the plate number padded to ten digits, so plate 3 is
        // B100000000003.
        d.tsN3 << QStringLiteral("B10%1").arg(n, 10, 10, QLatin1Char('0'));
        d.tsN4 << QStringLiteral("Nom %1").arg(n);
        d.tsN5 << QStringLiteral("Métier %1").arg(n);
    }
    const int links[][2] = {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5},
                            {5, 6}, {5, 9}, {6, 7}, {6, 1}, {5, 8}};
    for (const auto &l : links) {
        d.tsO4 << QString::number(l[0]);
        d.tsO5 << QString::number(l[1]);
    }
    // The result lists as the load leaves them: the first line's community
    // and rubric (Rouen, Drapiers) give the rubrics and towns.
    addAll(d.tsRO1, {"Paris", "Rouen"});
    addAll(d.tsRO2, {"Bouchers", "Drapiers"});
    addAll(d.tsRO3, {"Elbeuf", "Rouen"});
    return d;
}

// Seven communities C1..C7; C7 has twelve rubrics R01..R12, the last with
// three towns entries.
IndexData wideFixture() {
    // Twenty lines. Choosing C7 (index 6) gives twelve rubrics, and R12's towns are read while R01
    // is first, so the towns list stays disabled until R12 is chosen.
    IndexData d;
    for (int c = 1; c <= 6; ++c)
        addLine(d, QStringLiteral("C%1¤R01¤").arg(c));
    for (int r = 1; r <= 11; ++r)
        addLine(d, QStringLiteral("C7¤R%1¤").arg(r, 2, 10, QLatin1Char('0')));
    for (int t = 1; t <= 3; ++t)
        addLine(d, QStringLiteral("C7¤R12¤T%1").arg(t));
    for (int c = 1; c <= 7; ++c)
        d.tsRO1.add(QStringLiteral("C%1").arg(c));
    // tsRO3 stays empty, so the towns list starts disabled in the first state.
    d.tsRO2.add(QStringLiteral("R01")); // C1's; no towns
    return d;
}

} // namespace

// Builds a header and a plate filter side by side under one holder and records every page and grid
// request that reaches their callbacks.
class TestLegalPersonsView : public QObject {
    Q_OBJECT

    IndexData m_index;
    // Owns the header, the filter and their widgets; resetting it destroys them all.
    std::unique_ptr<QWidget> m_holder;
    LegalPersonsHeader *m_header = nullptr;
    // The widgets of the header and the filter, by name.
    QComboBox *combo(const char *name) const { return widget<QComboBox>(m_holder.get(), name); }
    QLabel *label(const char *name) const { return widget<QLabel>(m_holder.get(), name); }
    LegalPersonsPlateFilter *m_filter = nullptr;
    // Found under the holder, so the filter's rubric count is written into the same label as the
    // header's.
    QLabel *m_count = nullptr; // the selection screen's xlbO04
    // Every file and URL received by the header's page callback, in order.
    QStringList m_files, m_urls;
    // Every row set and page number received by the filter's grid callback, in order.
    QList<PlateRows> m_shown;
    QList<int> m_pages;

    // The recorders are cleared first, so each test sees only its own requests. The label lookup
    // needs the header already built; both views then take the first state, which asks for no page
    // and no grid.
    void build(const IndexData &data) {
        m_index = data;
        m_files.clear();
        m_urls.clear();
        m_shown.clear();
        m_pages.clear();
        m_holder = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_holder.get());
        m_header = new LegalPersonsHeader(
            kBase,
            [this](const QString &file, const QString &url) {
                m_files << file;
                m_urls << url;
            },
            m_holder.get());
        m_filter = new LegalPersonsPlateFilter(
            [this](const PlateRows &rows, int page) {
                m_shown << rows;
                m_pages << page;
            },
            m_holder.get());
        m_count = label("xlbO04");
        m_filter->setShowRubricCount([this](const QString &c) { m_count->setText(c); });
        layout->addWidget(m_header);
        layout->addWidget(m_filter);
        m_header->takeFirstState(m_index);
        m_filter->takeFirstState(m_index);
        m_holder->show();
    }

    // Chooses community, then rubric and towns where >= 0, in one list set.
    static void chooseAll(QComboBox *c, QComboBox *r, QComboBox *t, int ci, int ri, int ti) {
        choose(c, ci);
        if (ri >= 0)
            choose(r, ri);
        if (ti >= 0)
            choose(t, ti);
    }

private slots:
    // Runs after each test function, dropping the widgets, whose callbacks capture this, before
    // the next build.
    void cleanup() { m_holder.reset(); }

    void headerCascade_data() {
        QTest::addColumn<int>("community");
        QTest::addColumn<int>("rubric");
        QTest::addColumn<int>("towns");
        QTest::addColumn<QStringList>("rubrics");
        QTest::addColumn<QStringList>("townsEntries");
        QTest::addColumn<bool>("townsEnabled");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("file");

        // Paris lines: Merciers with "Paris, Saint-Denis", Drapiers with "Paris", and Orfèvres
        // with an empty town.
        const QStringList parisRubrics{"Drapiers", "Merciers", u"Orfèvres"_qs};
        // Merciers is read first, then Drapiers takes the first place: the
        // towns of both lines are listed.
        QTest::newRow("community, towns of the first sorted rubric at each line")
            << 0 << -1 << -1 << parisRubrics << QStringList{"Paris", "Paris, Saint-Denis"} << true
            << "3 rubrique(s)"
            << "010000101010101.html";
        // Bouchers sorts first but comes last: the Drapiers towns stay.
        QTest::newRow("second rubric sorting first")
            << 1 << -1 << -1 << QStringList{"Bouchers", "Drapiers"}
            << QStringList{"Elbeuf", "Rouen"} << true << "2 rubrique(s)"
            << "020000101010101.html";
        // Orfèvres, the third rubric, has only an empty town, so the towns list is disabled and
        // written 01: 01, 00003, 01, 010101.
        QTest::newRow("rubric whose towns are all empty: list disabled, field 01")
            << 0 << 2 << -1 << parisRubrics << QStringList{} << false << "3 rubrique(s)"
            << "010000301010101.html";
        // Drapiers is also Rouen's, so its towns Rouen and Elbeuf join Paris's, sorted together.
        QTest::newRow("rubric shared by two communities offers both towns")
            << 0 << 0 << -1 << parisRubrics << QStringList{"Elbeuf", "Paris", "Rouen"} << true
            << "3 rubrique(s)"
            << "010000101010101.html";
        // Rouen is 02, Drapiers is 00002, and Rouen, the third town, is 03.
        QTest::newRow("towns entry chosen")
            << 1 << 1 << 2 << QStringList{"Bouchers", "Drapiers"}
            << QStringList{"Elbeuf", "Paris", "Rouen"} << true << "2 rubrique(s)"
            << "020000203010101.html";
    }
    void headerCascade() {
        QFETCH(int, community);
        QFETCH(int, rubric);
        QFETCH(int, towns);
        build(fixture());
        chooseAll(combo("cbO11"), combo("cbO12"), combo("cbO13"), community, rubric, towns);

        QFETCH(QStringList, rubrics);
        QCOMPARE(entries(combo("cbO12")), rubrics);
        QFETCH(QStringList, townsEntries);
        // Without a rubric choice, the community choice leaves the first rubric selected.
        QCOMPARE(combo("cbO12")->currentIndex(), rubric < 0 ? 0 : rubric);
        QCOMPARE(entries(combo("cbO13")), townsEntries);
        QFETCH(bool, townsEnabled);
        QFETCH(QString, count);
        QCOMPARE(combo("cbO13")->isEnabled(), townsEnabled);
        // A disabled towns list shows nothing as its current entry.
        if (!townsEnabled)
            QCOMPARE(combo("cbO13")->currentText(), QString());
        QCOMPARE(label("xlbO04")->text(), count);
        QFETCH(QString, file);
        QCOMPARE(m_files.last(), file);
        QCOMPARE(m_files.last().size(), 20);
        QCOMPARE(m_urls.last(), kPages + file);
        // One page per choice, none from the load's first state.
        QCOMPARE(m_files.size(), 1 + (rubric >= 0) + (towns >= 0));
    }

    // Worked through: C7 with the towns-less R01 first gives 07, 00001, 01; then R12 and its third
    // town give 07, 00012, 03.
    void headerWorkedPageCode() {
        build(wideFixture());
        choose(combo("cbO11"), 6);
        QCOMPARE(label("xlbO04")->text(), u"12 rubrique(s)"_qs);
        QVERIFY(!combo("cbO13")->isEnabled());
        QCOMPARE(m_files.last(), u"070000101010101.html"_qs);
        choose(combo("cbO12"), 11);
        QCOMPARE(entries(combo("cbO13")), QStringList({"T1", "T2", "T3"}));
        choose(combo("cbO13"), 2);
        QCOMPARE(m_files.last(), u"070001203010101.html"_qs);
    }

    // setCurrentIndex(-1) emits no activated, so O1_Affichage is called directly to write the page
    // from the bare selections; the towns list is still enabled here, so -1 plus one gives 00.
    void headerNoSelectionGivesZeros() {
        build(fixture());
        combo("cbO11")->setCurrentIndex(-1);
        combo("cbO12")->setCurrentIndex(-1);
        combo("cbO13")->setCurrentIndex(-1);
        m_header->O1_Affichage();
        QCOMPARE(m_files.last(), u"000000000010101.html"_qs);
        // A disabled towns list is written 01 whatever its selection.
        combo("cbO13")->setEnabled(false);
        m_header->O1_Affichage();
        QCOMPARE(m_files.last(), u"000000001010101.html"_qs);
    }

    // Each handler, called with its list unselected, writes no page and leaves the rubric list as
    // the first state filled it.
    void headerHandlersIgnoreNoChoice() {
        build(fixture());
        combo("cbO11")->setCurrentIndex(-1);
        m_header->cbO11change();
        combo("cbO12")->setCurrentIndex(-1);
        m_header->cbO12change();
        combo("cbO13")->setCurrentIndex(-1);
        m_header->cbO13change();
        QVERIFY(m_files.isEmpty());
        QCOMPARE(entries(combo("cbO12")), QStringList({"Bouchers", "Drapiers"}));
    }

    void filterCascade_data() {
        QTest::addColumn<int>("community");
        QTest::addColumn<int>("rubric");
        QTest::addColumn<int>("towns");
        QTest::addColumn<QStringList>("townsEntries");
        QTest::addColumn<bool>("townsEnabled");
        QTest::addColumn<QString>("larub");
        QTest::addColumn<int>("rnag");
        QTest::addColumn<QStringList>("noms");

        QTest::newRow("towns in reverse order: the first sorted one's line")
            << 1 << 1 << -1 << QStringList{"Elbeuf", "Paris", "Rouen"} << true
            << u"Rouen¤Drapiers¤Elbeuf"_qs << 2 << QStringList{"Nom 3", "Nom 4"};
        QTest::newRow("towns entry chosen")
            << 1 << 1 << 2 << QStringList{"Elbeuf", "Paris", "Rouen"} << true
            << u"Rouen¤Drapiers¤Rouen"_qs << 1 << QStringList{"Nom 1", "Nom 2"};
        // Rouen's first rubric Bouchers has no towns, but the towns of the
        // Drapiers lines read before it are offered and the first is keyed.
        QTest::newRow("community: key with the first towns offered")
            << 1 << -1 << -1 << QStringList{"Elbeuf", "Rouen"} << true
            << u"Rouen¤Bouchers¤Elbeuf"_qs << 0 << QStringList{};
        QTest::newRow("rubric without towns: key ends with the separator")
            << 1 << 0 << -1 << QStringList{} << false << u"Rouen¤Bouchers¤"_qs << 3
            << QStringList{"Nom 5"};
        // Elbeuf is Rouen's town, so Paris¤Drapiers¤Elbeuf matches no line and rnag is 0.
        QTest::newRow("shared rubric, first towns of the other community: empty grid")
            << 0 << 0 << -1 << QStringList{"Elbeuf", "Paris", "Rouen"} << true
            << u"Paris¤Drapiers¤Elbeuf"_qs << 0 << QStringList{};
        QTest::newRow("shared rubric, own towns picked: the scan stops at line 6")
            << 0 << 0 << 1 << QStringList{"Elbeuf", "Paris", "Rouen"} << true
            << u"Paris¤Drapiers¤Paris"_qs << 5 << QStringList{"Nom 6", "Nom 9"};
        QTest::newRow("last line, links after it out of order never reached")
            << 0 << 2 << -1 << QStringList{} << false << u"Paris¤Orfèvres¤"_qs << 6
            << QStringList{"Nom 7", "Nom 1"};
    }
    void filterCascade() {
        QFETCH(int, community);
        QFETCH(int, rubric);
        QFETCH(int, towns);
        build(fixture());
        chooseAll(combo("cbO21"), combo("cbO22"), combo("cbO23"), community, rubric, towns);

        QFETCH(QStringList, townsEntries);
        QCOMPARE(entries(combo("cbO23")), townsEntries);
        QFETCH(bool, townsEnabled);
        QFETCH(QString, larub);
        QCOMPARE(combo("cbO23")->isEnabled(), townsEnabled);
        // The filter's disabled towns list keeps no selection (-1); an enabled one holds the
        // chosen entry or the first.
        QCOMPARE(combo("cbO23")->currentIndex(), townsEnabled ? qMax(towns, 0) : -1);
        QCOMPARE(m_filter->larub(), larub);
        QFETCH(int, rnag);
        // larub and rnag are also readable as Qt properties, with the same values as the
        // accessors.
        QCOMPARE(m_filter->property("larub").toString(), m_filter->larub());
        QCOMPARE(m_filter->rnag(), rnag);
        QCOMPARE(m_filter->property("rnag").toInt(), m_filter->rnag());
        QFETCH(QStringList, noms);
        QCOMPARE(m_filter->tsXO.noms, noms);
        // imag and hint stay parallel to noms, one entry per plate.
        QCOMPARE(m_filter->tsXO.imag.size(), noms.size());
        QCOMPARE(m_filter->tsXO.hint.size(), noms.size());
        // The grid is asked once per choice, with the rows just collected.
        QCOMPARE(m_shown.size(), 1 + (rubric >= 0) + (towns >= 0));
        QCOMPARE(m_shown.last().noms, noms);
        // Every grid request asks for page 1.
        QCOMPARE(m_pages.last(), 1);
    }

    void filterPlatesCarryCodeAndComplement() {
        build(fixture());
        choose(combo("cbO21"), 1);
        choose(combo("cbO22"), 1);
        QCOMPARE(m_filter->tsXO.imag, QStringList({"B100000000003", "B100000000004"}));
        QCOMPARE(m_filter->tsXO.hint, QStringList({u"Métier 3"_qs, u"Métier 4"_qs}));
    }

    // The header's first state writes Rouen's two rubrics; the filter's Paris choice rewrites the
    // same label through setShowRubricCount with its three.
    void filterCommunityRewritesTheHeadersCount() {
        build(fixture());
        QCOMPARE(m_count->text(), u"2 rubrique(s)"_qs);
        choose(combo("cbO21"), 0);
        QCOMPARE(m_count->text(), u"3 rubrique(s)"_qs);
        QCOMPARE(entries(combo("cbO22")), QStringList({"Drapiers", "Merciers", u"Orfèvres"_qs}));
        QCOMPARE(combo("cbO22")->currentIndex(), 0);
        // The header's own lists are left as they were.
        QCOMPARE(entries(combo("cbO12")), QStringList({"Bouchers", "Drapiers"}));
        QVERIFY(m_files.isEmpty());
    }

    // Called with nothing selected, the filter's handlers ask for no grid and leave rnag at 0.
    void filterHandlersIgnoreNoChoice() {
        build(fixture());
        for (QComboBox *combo : {combo("cbO21"), combo("cbO22"), combo("cbO23")})
            combo->setCurrentIndex(-1);
        m_filter->cbO21change();
        m_filter->cbO22change();
        m_filter->cbO23change();
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(m_filter->rnag(), 0);
    }

    // A filter that never took a first state: choosing an entry keys nothing and never reaches the
    // grid callback, which would fail the test.
    void filterBeforeTheLoadDoesNothing() {
        LegalPersonsPlateFilter filter([](const PlateRows &, int) { QFAIL("grid asked"); });
        setDropDownEntries(widget<QComboBox>(&filter, "cbO21"), {"Paris"});
        choose(widget<QComboBox>(&filter, "cbO21"), 0);
        QVERIFY(filter.larub().isEmpty());
    }
};

// The widgets need a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestLegalPersonsView)
#include "tst_legal_persons_view.moc"
