/*
 * Drives the names header's three lists (cbN11 for regions, cbN12 for registers, cbN13 for names)
 * through a real widget, and checks the lists, the count labels, the page buttons and the URLs the
 * view requests. Before each test, init builds the header inside a shown holder widget. It gives
 * the header a callback that records every requested URL in m_urls, then applies the first state
 * from a fixture of 220 names. User picks go through choose, which emits activated as a user
 * would, and typed text goes through each list's line edit. Expected URLs are kPages, then a
 * directory, then a five-digit page file.
 */
#include "browse/names_header.h"
#include "browse/view_texts.h"
#include "tests/support/find_widget.h"
#include "ui/drop_down.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orvanel;
using orvanel::testing::widget;

namespace {

// Base address handed to the view; every URL the tests expect starts with it.
const QString kBase = QStringLiteral("http://zazoreve:pw@127.0.0.1:1/");
// Common prefix of the expected page URLs; tests append a directory such as noms3/00/ and the page
// file.
const QString kPages = kBase + QStringLiteral("integral/quorvel/");

// Three regions; Bretagne has registers of 65 and 60 names, Normandie one of
// 90, Provence three small ones (one of them empty).
IndexData namesFixture() {
    // Region codes and names are parallel lists: R01 is Bretagne, R02 is Normandie and R03 is
    // Provence. ChargeN02 ties each register code to its region and label.
    IndexData d;
    d.tsRN1 = {"R01", "R02", "R03"};
    d.regionNames = {"Bretagne", "Normandie", "Provence"};
    // This order fixes the register list: Rennes, Vannes, Rouen, Aix, Arles and Toulon follow the
    // all-registers entry, so Rouen is item 3 and Arles is item 5.
    d.ChargeN02 = {{"R01", "A05", "Rennes"}, {"R01", "A07", "Vannes"}, {"R02", "B10", "Rouen"},
                   {"R03", "C11", "Aix"},    {"R03", "C12", "Arles"},  {"R03", "C13", "Toulon"}};
    // Names per register code. C13 gets none, so Toulon's register is empty and the total is
    // 65+60+90+2+3 = 220.
    const struct {
        const char *code;
        int count;
    } blocks[] = {{"A05", 65}, {"A07", 60}, {"B10", 90}, {"C11", 2}, {"C12", 3}};
    for (const auto &b : blocks) {
        for (int i = 0; i < b.count; ++i) {
            // Each name appends one entry to all five columns, so the columns stay the same
            // length.
            d.tsN1 << "001";
            d.tsN2 << b.code;
            // The register code followed by the index padded to ten digits: i = 7 of A05 gives
            // "A05" then "0000000007".
            d.tsN3 << QString::fromLatin1(b.code) + QStringLiteral("%1").arg(i, 10, 10, QChar('0'));
            // Display names such as "A05 nom 4"; the typed-text tests search for these strings.
            d.tsN4 << QStringLiteral("%1 nom %2").arg(QLatin1String(b.code)).arg(i);
            d.tsN5 << QString();
        }
    }
    return d;
}

} // namespace

class TestNamesView : public QObject {
    Q_OBJECT

    IndexData m_index;
    // Owns the header through Qt parenting, so resetting it in cleanup destroys the view; m_view
    // is only valid between init and cleanup.
    std::unique_ptr<QWidget> m_holder;
    NamesHeader *m_view = nullptr;
    // The header's widgets, by name.
    QComboBox *combo(const char *name) const { return widget<QComboBox>(m_view, name); }
    QLabel *label(const char *name) const { return widget<QLabel>(m_view, name); }
    QAbstractButton *button(const char *name) const {
        return widget<QAbstractButton>(m_view, name);
    }
    // Every URL the view asked for, in request order, as the callback given in init records them.
    QStringList m_urls;

    // What the user does: pick an entry from the list.
    static void choose(QComboBox *combo, int index) {
        // setCurrentIndex alone runs no handler, as selectingFromCodeRunsNoHandler checks, so
        // activated must also be emitted to act like a user pick.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Returns an empty string when nothing was requested, instead of reading last() of an empty
    // list.
    QString lastUrl() const { return m_urls.isEmpty() ? QString() : m_urls.last(); }

private slots:
    void init() {
        // Fresh fixture and an empty URL log for each test, so no state carries over between
        // tests.
        m_index = namesFixture();
        m_urls.clear();
        m_holder = std::make_unique<QWidget>();
        new QVBoxLayout(m_holder.get());
        // The callback appends each requested URL to m_urls. The view sits in the holder's layout,
        // and the holder is shown so that clicks and key presses act on a visible widget.
        m_view = new NamesHeader(
            kBase, [this](const QString &url) { m_urls << url; }, m_holder.get());
        m_holder->layout()->addWidget(m_view);
        m_holder->show();
        // The first state, as the end of the index load leaves it.
        m_view->takeFirstState(m_index);
    }
    void cleanup() { m_holder.reset(); }

    void firstStateListsEverything() {
        // First state: all six registers plus the all-registers entry, all 220 names with none
        // selected, and exactly one request, page 1 of the all-names directory.
        QCOMPARE(combo("cbN12")->count(), 7);
        QCOMPARE(combo("cbN12")->itemText(0), QString::fromUtf16(texts::kAllRegisters));
        QCOMPARE(combo("cbN12")->itemText(3), QStringLiteral("Rouen"));
        QCOMPARE(combo("cbN12")->currentIndex(), 0);
        QCOMPARE(label("xlbN04")->text(), QStringLiteral("6 registre(s)"));
        QCOMPARE(combo("cbN13")->count(), 220);
        QCOMPARE(combo("cbN13")->currentIndex(), -1);
        QCOMPARE(label("xlbN05")->text(), QStringLiteral("220 noms"));
        QCOMPARE(m_view->kodQVL(), QStringLiteral("noms3/00/"));
        QCOMPARE(m_urls, QStringList{kPages + "noms3/00/00001.html"});
        // On page 1 of 220 names there is no previous page, and a full second page follows, so
        // next is on.
        QVERIFY(!button("btNPrec")->isEnabled());
        QVERIFY(button("btNSuiv")->isEnabled());
    }

    void regionWithThreeRegisters() {
        // Entry 3 of the region list is Provence. Its registers C11, C12 and C13 give 2+3+0 = 5
        // names, and unlike the first state the first name is selected.
        choose(combo("cbN11"), 3);
        QCOMPARE(combo("cbN12")->count(), 4);
        QCOMPARE(combo("cbN12")->itemText(1), QStringLiteral("Aix"));
        QCOMPARE(combo("cbN12")->itemText(3), QStringLiteral("Toulon"));
        QCOMPARE(combo("cbN12")->currentIndex(), 0);
        QCOMPARE(m_view->Code1GIS(), QStringList({"C11", "C12", "C13"}));
        QCOMPARE(label("xlbN04")->text(), QStringLiteral("3 registre(s)"));
        QCOMPARE(combo("cbN13")->count(), 5);
        QCOMPARE(combo("cbN13")->itemText(0), QStringLiteral("C11 nom 0"));
        QCOMPARE(combo("cbN13")->currentIndex(), 0);
        QCOMPARE(label("xlbN05")->text(), QStringLiteral("5 noms"));
        // A region choice requests the region directory numbered by its entry, 03 for Provence.
        QCOMPARE(lastUrl(), kPages + "regions3/03/00001.html");

        // Calling the next-page handler directly moves the region directory to page 2.
        m_view->Z1_btSuiv();
        QCOMPARE(lastUrl(), kPages + "regions3/03/00002.html");
    }

    void oneRegister() {
        // Bretagne, then its first register Rennes (A05, 65 names); a single register gives the
        // singular label.
        choose(combo("cbN11"), 1);
        choose(combo("cbN12"), 1);
        QCOMPARE(label("xlbN04")->text(), QStringLiteral("1 registre"));
        QCOMPARE(combo("cbN13")->count(), 65);
        QCOMPARE(label("xlbN05")->text(), QStringLiteral("65 noms"));
        QCOMPARE(lastUrl(), kPages + "registres3/05/00001.html");
        // The register's directory does not depend on the region chosen.
        choose(combo("cbN11"), 0);
        // Back under all regions the register list holds all six again, so Arles is entry 5, and
        // its directory comes from its code C12.
        QCOMPARE(combo("cbN12")->itemText(5), QStringLiteral("Arles"));
        choose(combo("cbN12"), 5);
        QCOMPARE(lastUrl(), kPages + "registres3/12/00001.html");
        // A register without names.
        choose(combo("cbN12"), 6);
        // Toulon (C13) has no names, so the list is empty and nothing can be selected.
        QCOMPARE(combo("cbN13")->count(), 0);
        QCOMPARE(combo("cbN13")->currentIndex(), -1);
        QCOMPARE(label("xlbN05")->text(), QStringLiteral("0 noms"));
    }

    void backToAllRegionsSelectsNoName() {
        // Normandie narrows the names to Rouen's 90. Going back to all regions restores all 220
        // with no selection and requests page 1 of the all-names directory again.
        choose(combo("cbN11"), 2);
        QCOMPARE(combo("cbN13")->count(), 90);
        choose(combo("cbN11"), 0);
        QCOMPARE(combo("cbN13")->count(), 220);
        QCOMPARE(combo("cbN13")->currentIndex(), -1);
        QCOMPARE(lastUrl(), kPages + "noms3/00/00001.html");
    }

    void paging_data() {
        // Each row picks a register from the all-regions list, acts on the name list or the page
        // buttons, then checks the page, both buttons and the selected name. Pages hold 30 names,
        // so index 61 lies on page 61/30 + 1 = 3. Next stays off on page 2 of 65 names because no
        // full third page (names 60 to 89) exists.
        QTest::addColumn<int>("registerEntry"); // 1: 65 names, 2: 60, 3: 90
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("selectedName");

        QTest::newRow("65, first name") << 1 << QStringList{"pick 0"} << 1 << false << true << 0;
        // Next moves to page 2 and selects that page's first name, index 30.
        QTest::newRow("65, next shows page 2, no page 3 by the button")
            << 1 << QStringList{"pick 0", "next"} << 2 << true << false << 30;
        QTest::newRow("65, the short page 3 by a pick")
            << 1 << QStringList{"pick 61"} << 3 << true << false << 61;
        QTest::newRow("index 29 is on page 1")
            << 1 << QStringList{"pick 29"} << 1 << false << true << 29;
        QTest::newRow("index 45 is on page 2")
            << 1 << QStringList{"pick 45"} << 2 << true << false << 45;
        QTest::newRow("60, page 2 is the last")
            << 2 << QStringList{"pick 30"} << 2 << true << false << 30;
        QTest::newRow("90, page 2 has a full page after it")
            << 3 << QStringList{"pick 30"} << 2 << true << true << 30;
        // The selection goes 0, then 30, then 60, ending on page 3 of 90 names, after which no
        // further page exists.
        QTest::newRow("90, next twice")
            << 3 << QStringList{"pick 0", "next", "next"} << 3 << true << false << 60;
        // Previous from page 2 goes to page 1 and selects its first name, index 0.
        QTest::newRow("previous from page 2")
            << 1 << QStringList{"pick 30", "previous"} << 1 << false << true << 0;
        // The button is disabled on page 1, so the click changes nothing and name 3 stays
        // selected.
        QTest::newRow("previous button is off on page 1")
            << 1 << QStringList{"pick 3", "previous"} << 1 << false << true << 3;
        // Calling the handler directly keeps page 1 but reselects that page's first name.
        QTest::newRow("previous handler never goes below page 1")
            << 1 << QStringList{"pick 3", "Z1_btPrec"} << 1 << false << true << 0;
    }
    void paging() {
        QFETCH(int, registerEntry);
        QFETCH(QStringList, actions);
        QFETCH(int, page);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QFETCH(int, selectedName);

        // In the all-regions list, register entries 1 to 3 are Rennes (65 names), Vannes (60) and
        // Rouen (90).
        choose(combo("cbN12"), registerEntry);
        for (const QString &action : actions) {
            if (action.startsWith("pick "))
                choose(combo("cbN13"), action.mid(5).toInt());
            else if (action == "next")
                QTest::mouseClick(button("btNSuiv"), Qt::LeftButton);
            else if (action == "Z1_btPrec")
                m_view->Z1_btPrec();
            else
                QTest::mouseClick(button("btNPrec"), Qt::LeftButton);
        }
        // The page shown must agree with the last requested URL and with that URL's five-digit
        // file number.
        QCOMPARE(m_view->decompQV(), page);
        QCOMPARE(lastUrl(), m_view->currentPageUrl());
        QVERIFY(lastUrl().endsWith(QStringLiteral("/%1.html").arg(page, 5, 10, QChar('0'))));
        QCOMPARE(button("btNPrec")->isEnabled(), previous);
        QCOMPARE(button("btNSuiv")->isEnabled(), next);
        QCOMPARE(combo("cbN13")->currentIndex(), selectedName);
    }

    // After a register change the view shows page 1 of Rennes, yet next keeps the off state left
    // by page 2 of Vannes until a name is picked.
    void registerChangeLeavesNextButtonAsItWas() {
        choose(combo("cbN12"), 2); // 60 names
        choose(combo("cbN13"), 30);
        QVERIFY(!button("btNSuiv")->isEnabled());
        choose(combo("cbN12"), 1); // 65 names: page 1, yet the button stays off
        QCOMPARE(m_view->decompQV(), 1);
        QCOMPARE(lastUrl(), kPages + "registres3/05/00001.html");
        QVERIFY(!button("btNPrec")->isEnabled());
        QVERIFY(!button("btNSuiv")->isEnabled());
        // Picking a name recomputes the button: page 1 of 65 names has a full page after it.
        choose(combo("cbN13"), 0);
        QVERIFY(button("btNSuiv")->isEnabled());
    }

    void typedTextThatSelectsNothingIsIgnored() {
        // In Bretagne the register list holds the all-registers entry plus Rennes and Vannes, and
        // the names are A05's and A07's, 65+60 = 125 in all.
        choose(combo("cbN11"), 1);
        const QStringList registers = {combo("cbN12")->itemText(0), combo("cbN12")->itemText(1),
                                       combo("cbN12")->itemText(2)};
        // URL count before the typed text, so the checks below can show that no new request was
        // made.
        const qsizetype requests = m_urls.size();

        // Typed and confirmed: no entry matches, nothing runs.
        combo("cbN11")->lineEdit()->selectAll();
        QTest::keyClicks(combo("cbN11")->lineEdit(), "Atlantide");
        QTest::keyClick(combo("cbN11")->lineEdit(), Qt::Key_Return);
        // Even when the list ends up with no selection at all.
        combo("cbN11")->setCurrentIndex(-1);
        // Setting the index from code runs no handler, so the handlers are called directly with no
        // entry selected.
        m_view->cbN11change();
        combo("cbN12")->setCurrentIndex(-1);
        m_view->cbN12change();

        // No new request was made, and the register list and codes still belong to Bretagne.
        QCOMPARE(m_urls.size(), requests);
        QCOMPARE(combo("cbN12")->count(), 3);
        QCOMPARE(combo("cbN12")->itemText(2), registers[2]);
        QCOMPARE(m_view->Code1GIS(), QStringList({"A05", "A07"}));
        QCOMPARE(label("xlbN04")->text(), QStringLiteral("2 registre(s)"));

        // A name list without a selection keeps its page: typed text that
        // names no entry never runs the handler, and called anyway it does nothing.
        choose(combo("cbN13"), 100);
        // Name 100 of Bretagne's 125 put the view on page 100/30 + 1 = 4; this count is the
        // baseline for the handler call below.
        const qsizetype afterName = m_urls.size();
        combo("cbN13")->setCurrentIndex(-1);
        m_view->cbN13change();
        QCOMPARE(m_view->decompQV(), 4);
        QCOMPARE(m_urls.size(), afterName);
    }

    // Typed text, confirmed by Enter, in each of the three lists.
    void typedText_data() {
        // Each row types into one list, presses Enter, and checks the selected entry, the text
        // left in the edit and the single URL requested, if any. Matching ignores case, and the
        // edit then shows the entry's own text. With no match the list keeps its entry: 0 for
        // regions, none for names.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("url"); // empty: no page requested
        QTest::newRow("region, exact")
            << "cbN11"
            << "Normandie" << 2 << "Normandie" << kPages + "regions3/02/00001.html";
        QTest::newRow("region, other case")
            << "cbN11"
            << "PROVENCE" << 3 << "Provence" << kPages + "regions3/03/00001.html";
        QTest::newRow("region, no such entry")
            << "cbN11"
            << "Atlantide" << 0 << QString::fromUtf16(texts::kAllRegions) << "";
        QTest::newRow("register, other case")
            << "cbN12"
            << "rouen" << 3 << "Rouen" << kPages + "registres3/10/00001.html";
        // In the all-names list A05 fills entries 0 to 64, so A07 nom 4 is entry 65+4 = 69. That
        // entry is on page 69/30 + 1 = 3 of the all-names directory.
        QTest::newRow("name, on page 3")
            << "cbN13"
            << "a07 NOM 4" << 69 << "A07 nom 4" << kPages + "noms3/00/00003.html";
        // A07 has only 60 names, nom 0 to nom 59, so nom 99 matches nothing.
        QTest::newRow("name, no such entry") << "cbN13"
                                             << "A07 nom 99" << -1 << ""
                                             << "";
    }
    void typedText() {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(int, selected);
        QFETCH(QString, shown);
        QFETCH(QString, url);
        // The list is found by its object name, taken from the row's first column.
        auto *combo = m_view->findChild<QComboBox *>(list);
        QVERIFY(combo);
        const qsizetype requests = m_urls.size();
        combo->setFocus();
        combo->lineEdit()->selectAll();
        // The edit's text was selected first, so the typed keys replace it rather than append to
        // it.
        QTest::keyClicks(combo, typed);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(combo->currentIndex(), selected);
        QCOMPARE(combo->lineEdit()->text(), shown);
        // An empty url column means no request at all; otherwise exactly one new request is
        // expected.
        if (url.isEmpty()) {
            QCOMPARE(m_urls.size(), requests);
        } else {
            QCOMPARE(m_urls.size(), requests + 1);
            QCOMPARE(lastUrl(), url);
        }
    }

    // setCurrentIndex does not emit activated, so none of the three handlers runs. No request is
    // made, and the register list is not narrowed to Normandie's.
    void selectingFromCodeRunsNoHandler() {
        const qsizetype requests = m_urls.size();
        combo("cbN11")->setCurrentIndex(2);
        combo("cbN12")->setCurrentIndex(3);
        combo("cbN13")->setCurrentIndex(150);
        QCOMPARE(m_urls.size(), requests);
        QCOMPARE(combo("cbN12")->count(), 7);
    }
};

QTEST_MAIN(TestNamesView)
#include "tst_names_header.moc"
