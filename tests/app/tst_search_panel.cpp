// The search box through the real window: its hits in sections, opening a
// hit of each kind on each screen (the lists' state, the page or plate the
// server is asked for), the keyboard, and its place over the layout.
#include "app/main_window.h"
#include "app/plate_screen.h"
#include "app/search_panel.h"
#include "app/selection_screen.h"
#include "app/web_pane.h"
#include "plates/plate_images.h"
#include "tests/app/app_fixture.h"
#include "tests/support/find_widget.h"
#include "tests/support/jpeg_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

using namespace orvanel;
using namespace orvanel::testing;

namespace {

const QString kDir = QStringLiteral("/integral/quorvel/");

// Names 0 to 8 (plate code: register code + the entry on ten digits):
// 0, 1 in A05 and 2, 6 in A07 (Bretagne); 3, 4, 5 in B10 (Normandie); 7 in
// "b10", a register written so nowhere; 8 in Z99, no register at all.
const QStringList kCodes = {"A05", "A05", "A07", "B10", "B10", "B10", "A07", "b10", "Z99"};
const QStringList kNames = {"Le Bihan", "Kerhervé", "Le Gall",  "Œillet",  "Lefèvre",
                            "Dumesnil", "Lefebvre", "Lefeuvre", "Le Fèvre"};
const QStringList kComplements = {"marchand", "",        "avocat au parlement",
                                  "drapier",  "échevin", "marchand drapier",
                                  "notaire",  "",        ""};

QString plateCode(int i) {
    return kCodes[i] + QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
}

void fillSearchSite(TestServer &server) {
    fillFixtureSite(server);
    QStringList lines;
    for (int i = 0; i < kNames.size(); ++i) {
        lines << "001" + plateCode(i) + kNames[i] + "¤" + kComplements[i];
        const QString folder = plateCode(i).left(3) + "/" + plateCode(i) + ".jpg";
        server.setFile(kDir + "jpgmod/" + folder, test::plateJpeg(100, 120), 200, "image/jpeg");
        server.setFile(kDir + "jpgorig/" + folder, test::plateJpeg(300, 360), 200, "image/jpeg");
    }
    server.setFile(kDir + "aN3.txt", scrambledFile(lines));
    // The fixture's three combinations, then two more.
    server.setFile(kDir + "aO1.txt",
                   scrambledFile({"Rouen¤Drapiers¤Elbeuf", "Paris¤Merciers¤", "Rouen¤Bouchers¤",
                                  "Lyon¤Marchands drapiers¤", "Drapiers de Caen¤Drapiers¤Caen"}));
}

} // namespace

class TestSearchPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TFWEB> m_window;

    SearchPanel *panel() const { return m_window->searchPanel(); }
    QLineEdit *field() const { return widget<QLineEdit>(m_window.get(), "searchField"); }
    QListView *list() const { return widget<QListView>(m_window.get(), "searchResults"); }
    QComboBox *combo(const char *name) const { return widget<QComboBox>(m_window.get(), name); }
    QString chosenIn(const QString &name) const {
        return combo(name.toLatin1().constData())->currentText();
    }

    // Types a query into the box, opened as the user opens it (Ctrl+F).
    void search(const QString &query) {
        QTest::keyClick(m_window.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(panel()->isVisible());
        QTRY_VERIFY(field()->hasFocus());
        QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field(), Qt::Key_Backspace);
        for (const QChar c : query)
            QTest::sendKeyEvent(QTest::Click, field(), Qt::Key(0), QString(c), Qt::NoModifier);
        QCOMPARE(field()->text(), query);
    }
    // The texts each row shows: "#" and its heading, or the hit's first field.
    QStringList rows() const {
        QStringList out;
        const SearchResultsModel *model = panel()->results();
        for (int row = 0; row < model->rowCount(); ++row) {
            const SearchHit *hit = model->hitAt(row);
            out << (hit ? hit->field(0) : u'#' + model->index(row).data().toString());
        }
        return out;
    }
    // The hit at row made current with the arrows, then Enter, as the user does.
    void openWithKeys(int hitNumber) {
        for (int i = 0; i < hitNumber; ++i)
            QTest::keyClick(field(), Qt::Key_Down);
        QTest::keyClick(field(), Qt::Key_Return);
        QVERIFY(!panel()->isVisible());
    }
    void toScreen(bool plates) {
        if (plates && !m_window->bPage2())
            m_window->xbtAcc2();
        if (!plates && m_window->bPage2())
            m_window->xbtAcc1();
    }
    bool requested(const QString &path) const { return m_server->requestLog().contains(path); }

private slots:
    void initTestCase() {
        m_server = std::make_unique<TestServer>();
        fillSearchSite(*m_server);
        m_window =
            std::make_unique<TFWEB>(ContentBases::forHost(m_server->hostPort(), kFixturePassword));
        m_window->start();
        m_window->resize(1204, 661);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Built off the UI thread once the window is on screen.
        QTRY_VERIFY(panel()->indexReady());
    }
    void cleanupTestCase() {
        m_window.reset();
        m_server.reset();
    }

    // Sections in order, each under its heading with its count; an empty
    // section has no heading; headings cannot be chosen.
    void hitsInSections() {
        search(u"dra"_qs);
        // Names by their complement; a community whose name begins with the
        // word before those where another field holds it.
        QCOMPARE(rows(), QStringList({"#Noms (2)", "Dumesnil", "Œillet", "#Communautés (3)",
                                      "Drapiers de Caen", "Lyon", "Rouen"}));
        const SearchResultsModel *model = panel()->results();
        QCOMPARE(model->rowOfHit(0), 1);
        QCOMPARE(model->rowOfHit(2), 4);
        QCOMPARE(model->rowOfHit(5), -1);
        QCOMPARE(model->flags(model->index(0)), Qt::NoItemFlags);
        QCOMPARE(model->flags(model->index(3)), Qt::NoItemFlags);
        QVERIFY(model->flags(model->index(4)) & Qt::ItemIsSelectable);
        QCOMPARE(widget<QLabel>(panel(), "searchCount")->text(), u"5 résultats"_qs);
        // The first hit is current, ready for Enter.
        QCOMPARE(list()->currentIndex().row(), 1);
        // A hit's line: name, complement, register and region; a community,
        // its rubric and towns.
        QCOMPARE(model->index(2).data().toString(),
                 u"Œillet, drapier — Registre de Rouen, Normandie"_qs);
        QCOMPARE(model->index(6).data().toString(), u"Rouen — Drapiers — Elbeuf"_qs);

        search(u"lefevre"_qs);
        QCOMPARE(rows(), QStringList({"#Noms (3)", "Lefèvre", "Lefebvre", "Lefeuvre"}));
        // Found by sound: the line ends with the word it sounded like.
        QCOMPARE(model->index(1).data(SearchResultsModel::LevelRole).toString(), u"exact"_qs);
        QCOMPARE(model->index(2).data(SearchResultsModel::LevelRole).toString(), u"phonetique"_qs);
        QVERIFY(model->index(2).data().toString().endsWith(u"≈ lefebvre"_qs));

        search(u"zzz"_qs);
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(widget<QLabel>(panel(), "searchCount")->text(), u"Aucun résultat"_qs);
        search(QString());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(widget<QLabel>(panel(), "searchCount")->text(), QString());
        QTest::keyClick(field(), Qt::Key_Escape);
    }

    // Up and Down go from hit to hit over the headings and stop at the ends;
    // Escape closes and gives the focus back.
    void keyboard() {
        toScreen(false);
        QLineEdit *names = combo("cbN13")->lineEdit();
        names->setFocus();
        QTRY_VERIFY(names->hasFocus());
        search(u"dra"_qs);
        QCOMPARE(list()->currentIndex().row(), 1);
        QTest::keyClick(field(), Qt::Key_Up);
        QCOMPARE(list()->currentIndex().row(), 1);
        QTest::keyClick(field(), Qt::Key_Down);
        QTest::keyClick(field(), Qt::Key_Down);
        QCOMPARE(list()->currentIndex().row(), 4); // over "Communautés (3)"
        QTest::keyClick(field(), Qt::Key_PageDown);
        QCOMPARE(list()->currentIndex().row(), 6);
        QTest::keyClick(field(), Qt::Key_Down);
        QCOMPARE(list()->currentIndex().row(), 6);
        QTest::keyClick(field(), Qt::Key_Up);
        QTest::keyClick(field(), Qt::Key_Up);
        QCOMPARE(list()->currentIndex().row(), 4);
        QTest::keyClick(field(), Qt::Key_Up);
        QCOMPARE(list()->currentIndex().row(), 2); // back over the heading
        // The list itself, once it has the focus, moves the same way.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(list()->currentIndex().row(), 4);
        QTest::keyClick(list(), Qt::Key_Escape);
        QVERIFY(!panel()->isVisible());
        QTRY_VERIFY(names->hasFocus());
        // Opened again: the last query, selected, ready to be typed over.
        QTest::keyClick(m_window.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(field()->selectedText(), u"dra"_qs);
        // The focus elsewhere in the window puts the box away.
        names->setFocus();
        QTRY_VERIFY(!panel()->isVisible());
    }

    // Opening a hit does what the user does by hand on the screen in front.
    void openOnTheSelectionScreen_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("hit");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("lists");  // the header's lists, top to bottom
        QTest::addColumn<QStringList>("chosen"); // their chosen texts
        QTest::addColumn<QString>("page");       // under integral/quorvel/
        QTest::newRow("name in its register")
            << u"lefebvre notaire"_qs << 0 << u"pnDHnoms"_qs
            << QStringList{"cbN11", "cbN12", "cbN13"}
            << QStringList{"Bretagne", "Registre de Vannes", "Lefebvre"}
            << u"registres3/07/00001.html"_qs;
        QTest::newRow("name of a register of other case: its region")
            << u"lefeuvre"_qs << 0 << u"pnDHnoms"_qs << QStringList{"cbN11", "cbN12", "cbN13"}
            << QStringList{"Normandie", "Tous les registres", "Lefeuvre"}
            << u"regions3/02/00001.html"_qs;
        QTest::newRow("name without register: every region")
            << u"le fevre"_qs << 0 << u"pnDHnoms"_qs << QStringList{"cbN11", "cbN13"}
            << QStringList{"Toutes les régions", "Le Fèvre"} << u"noms3/00/00001.html"_qs;
        QTest::newRow("community")
            << u"elbeuf"_qs << 0 << u"pnDHcommu"_qs << QStringList{"cbO11", "cbO12", "cbO13"}
            << QStringList{"Rouen", "Drapiers", "Elbeuf"} << u"co3/040000202010101.html"_qs;
        QTest::newRow("classification")
            << u"ecuyers"_qs << 0 << u"pnDHclasse"_qs
            << QStringList{"cbL11", "cbL12", "cbL13", "cbL14", "cbL15", "cbL16"}
            << QStringList{"Noblesse", "Écuyers", "Or", "a", "b", "c"}
            << u"cl3/020000101010101.html"_qs;
    }
    void openOnTheSelectionScreen() {
        QFETCH(QString, query);
        QFETCH(int, hit);
        QFETCH(QString, header);
        QFETCH(QStringList, lists);
        QFETCH(QStringList, chosen);
        QFETCH(QString, page);
        toScreen(false);
        m_window->xbt1N();
        m_server->clearLog();
        search(query);
        openWithKeys(hit);
        QCOMPARE(m_window->frontHeader()->objectName(), header);
        for (int i = 0; i < lists.size(); ++i)
            QCOMPARE(chosenIn(lists[i]), chosen[i]);
        auto *pane = widget<WebPane>(m_window.get(), "webqvl");
        QVERIFY(pane->lastRequestedUrl().endsWith(kDir + page));
        QTRY_VERIFY_WITH_TIMEOUT(requested(kDir + page), 15000);
    }

    void openOnThePlateScreen_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("lecran");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("larub");
        QTest::addColumn<int>("rnag");
        QTest::newRow("name in its register")
            << u"lefebvre notaire"_qs << 1 << QStringList{"cbN21", "cbN22", "cbN23"}
            << QStringList{"Bretagne", "Registre de Vannes", "Lefebvre"} << QString() << 0;
        QTest::newRow("name without register")
            << u"le fevre"_qs << 1 << QStringList{"cbN21", "cbN23"}
            << QStringList{"Toutes les régions", "Le Fèvre"} << QString() << 0;
        QTest::newRow("community")
            << u"elbeuf"_qs << 3 << QStringList{"cbO21", "cbO22", "cbO23"}
            << QStringList{"Rouen", "Drapiers", "Elbeuf"} << u"Rouen¤Drapiers¤Elbeuf"_qs << 1;
        QTest::newRow("classification")
            << u"ecuyers"_qs << 2
            << QStringList{"cbL21", "cbL22", "cbL23", "cbL24", "cbL25", "cbL26"}
            << QStringList{"Noblesse", "Écuyers", "Or", "a", "b", "c"}
            << u"Noblesse¤Écuyers¤Or¤a¤b¤c"_qs << 1;
    }
    void openOnThePlateScreen() {
        QFETCH(QString, query);
        QFETCH(int, lecran);
        QFETCH(QStringList, lists);
        QFETCH(QStringList, chosen);
        QFETCH(QString, larub);
        QFETCH(int, rnag);
        toScreen(true);
        m_window->xbt2N();
        QTRY_VERIFY(!m_window->plateScreen()->images()->isPrefetching());
        m_server->clearLog();
        search(query);
        openWithKeys(0);
        QVERIFY(m_window->bPage2());
        QCOMPARE(m_window->lecran(), lecran);
        for (int i = 0; i < lists.size(); ++i)
            QCOMPARE(chosenIn(lists[i]), chosen[i]);
        if (lecran != 1) {
            QCOMPARE(m_window->plateScreen()->larub(), larub);
            QCOMPARE(m_window->plateScreen()->rnag(), rnag);
            return;
        }
        // The grid's page holds the name's plate, and the detail panel shows
        // it (its full-size image asked for the first time).
        const int entry = int(kNames.indexOf(chosen.last()));
        const QString folder = plateCode(entry).left(3) + "/" + plateCode(entry) + ".jpg";
        const QList<QWidget *> cells = widget<QWidget>(m_window.get(), "scbOUVE")
                                           ->findChildren<QWidget *>(QRegularExpression("^tbi"));
        QVERIFY(std::any_of(cells.begin(), cells.end(), [&](const QWidget *cell) {
            return cell->toolTip().contains(chosen.last());
        }));
        QTRY_VERIFY(requested(kDir + "jpgorig/" + folder));
        QVERIFY(widget<QPlainTextEdit>(m_window.get(), "nomDet")
                    ->toPlainText()
                    .contains(chosen.last()));
    }

    // At the window's smallest size the buttons take room no component uses,
    // and the box shows at least 15 hits at once.
    void keepsTheLayout() {
        toScreen(false);
        m_window->resize(1204, 661);
        const auto rectIn = [this](const char *name) {
            const QWidget *w = widget<QWidget>(m_window.get(), name);
            return QRect(w->mapTo(m_window.get(), QPoint(0, 0)), w->size());
        };
        const QRect find1 = rectIn("xbtRech1");
        QVERIFY(widget<QWidget>(m_window.get(), "xbtRech1")->isVisible());
        for (const char *name : {"xbtBas1", "xbtBas2", "xbtBas3", "pnBtsAS", "viewHeaders", "PCT"})
            QVERIFY2(!find1.intersects(rectIn(name)), name);
        toScreen(true);
        const QRect find2 = rectIn("xbtRech2");
        QVERIFY(widget<QWidget>(m_window.get(), "xbtRech2")->isVisible());
        for (const char *name : {"xbt2Bas1", "xbt2Bas2", "xbt2Bas3", "pnRetour", "pn2H1"})
            QVERIFY2(!find2.intersects(rectIn(name)), name);
        QTest::mouseClick(widget<QAbstractButton>(m_window.get(), "xbtRech2"), Qt::LeftButton);
        QVERIFY(panel()->isVisible());
        QVERIFY(m_window->rect().contains(panel()->geometry()));
        QVERIFY(list()->viewport()->height() >= 15 * list()->sizeHintForRow(0));
        QTest::keyClick(field(), Qt::Key_Escape);
        toScreen(false);
    }
};

QTEST_MAIN(TestSearchPanel)
#include "tst_search_panel.moc"
