/*
 * Drives the main window end to end against an in-process server filled with the fixture site. It
 * checks start-up, layout, view switching, names read by script and screen reader, closing, and
 * the order the web panes load in. The slots run in declaration order and share one window:
 * startUpAgainstTheServer builds and starts m_window, and each later slot that uses it first
 * checks that it exists and builds on the state earlier slots left. panesLoadWhatShowsFirst and
 * serverUnreachable make their own window, and the first its own server, so their request logs and
 * failures stay apart. A hand-written main sets the shared OpenGL attribute before the application
 * exists.
 */
#include "app/main_window.h"
#include "app/splash.h"
#include "app/web_pane.h"
#include "browse/first_state.h"
#include "browse/names_header.h"
#include "browse/view_texts.h"
#include "deployment.h"
#include "tests/app/app_fixture.h"
#include "tests/support/combo_entries.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

using namespace orvanel;
using namespace orvanel::testing;

namespace {

// What the splash looked like at the first progress step, plus every progress value seen. The
// fields keep their defaults (-1, false, arrow cursor) if no progress is ever emitted.
struct SplashSeen {
    QList<int> positions;
    QString caption;
    QSize size, minimum, maximum;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    int barMaximum = -1;
    bool visible = false;
};

// Starts the window, noting what the splash showed along the way.
SplashSeen startRecordingSplash(TFWEB &window) {
    SplashSeen seen;
    // The lambda captures by reference, and the caller reads seen as soon as start() returns. The
    // checks therefore rely on start() emitting its progress before it returns. Only the first
    // step records the splash, because once loading ends the window no longer holds one (splash()
    // is null afterwards).
    QObject::connect(&window, &TFWEB::loadProgress, &window, [&](int position) {
        if (seen.positions.isEmpty()) {
            const TFCHX *splash = window.splash();
            seen.caption = splash->windowTitle();
            seen.size = splash->size();
            seen.minimum = splash->minimumSize();
            seen.maximum = splash->maximumSize();
            seen.cursor = splash->cursor().shape();
            seen.barMaximum = splash->findChild<QProgressBar *>("pgB")->maximum();
            seen.visible = splash->isVisible();
        }
        seen.positions << position;
    });
    window.start();
    return seen;
}

} // namespace

// Slots run top to bottom against one shared window. A later test sees what earlier ones left: the
// screen in front, the list entries chosen and whether the window is shown.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TFWEB> m_window; // started against the fixture site

    // Finds a descendant of the window by object name and type. qFatal aborts the whole run
    // instead of failing one check, so a renamed widget shows up at once rather than as a crash on
    // a null pointer.
    template <typename T> T *child(const char *name) const {
        T *w = m_window->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }

private slots:
    // One server serves every test that shares m_window, and it is filled with the fixture site
    // before any window asks for files.
    void initTestCase() {
        m_server = std::make_unique<TestServer>();
        fillFixtureSite(*m_server);
    }
    // The window is released before the server it fetches from.
    void cleanupTestCase() {
        m_window.reset();
        m_server.reset();
    }

    void startUpAgainstTheServer() {
        // Built here rather than in initTestCase, so that start-up itself is a checked test; later
        // slots only QVERIFY that it exists.
        m_window =
            std::make_unique<TFWEB>(ContentBases::forHost(m_server->hostPort(), kFixturePassword));
        const SplashSeen splash = startRecordingSplash(*m_window);
        TFWEB &w = *m_window;

        // The splash, then the bar in twelve steps to full.
        QCOMPARE(splash.caption, QStringLiteral("CHARGEMENT DES DONNEES"));
        QVERIFY(splash.visible);
        QCOMPARE(splash.size, QSize(370, 80));
        // Equal minimum and maximum sizes mean the splash cannot be resized.
        QCOMPARE(splash.minimum, splash.maximum);
        QCOMPARE(splash.cursor, Qt::WaitCursor);
        QCOMPARE(splash.barMaximum, 20);
        // The exact list checks both the order and that no step repeats or goes back.
        QCOMPARE(splash.positions, QList<int>({2, 3, 5, 6, 8, 9, 11, 13, 15, 17, 18, 20}));
        QVERIFY(!w.splash());

        // The files, in order: versions list first, then the seven index files.
        QStringList fetched;
        // Only .txt requests count here, so the web panes' HTML pages in the same log do not
        // disturb the order. section('/', -1) keeps the last path part, e.g. "a/b/versions.txt"
        // gives "versions.txt".
        for (const QString &path : m_server->requestLog()) {
            if (path.endsWith(".txt"))
                fetched << path.section('/', -1);
        }
        QCOMPARE(fetched, QStringList{"versions.txt"} + kIndexFileOrder);

        QCOMPARE(w.windowTitle(), QStringLiteral("ORVANEL"));
        QCOMPARE(w.frontScreen()->objectName(), QStringLiteral("pnBas1"));
        QCOMPARE(w.frontHeader()->objectName(), QStringLiteral("pnDHnoms"));
        // The plate screen's pc2 keeps its tab bar hidden; its page is chosen by the view buttons
        // instead (see viewSwitching).
        auto *pct = child<QTabWidget>("PCT");
        QCOMPARE(pct->currentWidget()->objectName(), QStringLiteral("xtshDESC"));
        QCOMPARE(pct->tabText(pct->currentIndex()), QStringLiteral("BASE / NOMS"));
        auto *pc2 = child<QTabWidget>("pc2");
        QCOMPARE(pc2->currentWidget()->objectName(), QStringLiteral("tsh2N"));
        QVERIFY(pc2->tabBar()->isHidden());
        QVERIFY(!w.bPage2());
        // lecran is 1 with the names view; viewSwitching shows 2 with the classes page and 3 with
        // the legal-persons page.
        QCOMPARE(w.lecran(), 1);
        QVERIFY(w.alphabetsReady());

        // First pages of the four panes.
        const ContentBases bases = ContentBases::forHost(m_server->hostPort(), kFixturePassword);
        QCOMPARE(w.webPane("webqvl")->lastRequestedUrl(),
                 bases.content + "integral/quorvel/noms3/00/00001.html");
        QCOMPARE(w.webPane("webdic")->lastRequestedUrl(), bases.site + "aides/dico/gloss_a.html");
        QCOMPARE(w.webPane("webarm")->lastRequestedUrl(),
                 bases.site + "demo/duva/ser_armoriaux.html");
        QCOMPARE(w.webPane("webnom")->lastRequestedUrl(),
                 bases.content + "integral/duva/ams/am_a_aa.html");

        // The names header in its first state.
        QCOMPARE(entries(child<QComboBox>("cbN11")),
                 QStringList({QString::fromUtf16(texts::kAllRegions), "Bretagne", "Normandie"}));
        QCOMPARE(child<QComboBox>("cbN11")->currentIndex(), 0);
        QCOMPARE(entries(child<QComboBox>("cbN12")),
                 QStringList({QString::fromUtf16(texts::kAllRegisters), "Registre de Rennes",
                              "Registre de Vannes", "Registre de Rouen"}));
        QCOMPARE(child<QComboBox>("cbN12")->currentIndex(), 0);
        QCOMPARE(entries(child<QComboBox>("cbN13")),
                 QStringList({"Le Bihan", "Kerhervé", "Le Gall", "Œillet", "Lefèvre", "Dumesnil"}));
        QCOMPARE(child<QComboBox>("cbN13")->currentIndex(), 0);
        // The counts follow the unfiltered lists: three registers and six names in the fixture.
        QCOMPARE(child<QLabel>("xlbN04")->text(), QStringLiteral("3 registre(s)"));
        QCOMPARE(child<QLabel>("xlbN05")->text(), QStringLiteral("6 noms"));
        // On the first page there is no previous page to go to.
        QVERIFY(!child<QWidget>("btNPrec")->isEnabled());
        QCOMPARE(child<NamesHeader>("pnDHnoms")->decompQV(), 1);

        // The other headers and the plate pages as the load left them.
        QCOMPARE(entries(child<QComboBox>("cbO11")), QStringList({"Paris", "Rouen"}));
        QCOMPARE(entries(child<QComboBox>("cbO12")), QStringList({"Bouchers", "Drapiers"}));
        QCOMPARE(child<QLabel>("xlbO04")->text(), QStringLiteral("2 rubrique(s)"));
        QCOMPARE(entries(child<QComboBox>("cbL11")), QStringList({"Bourgeoisie", "Noblesse"}));
        // Every list as the views' first-state rules give it from the loaded index.
        const LegalPersonsFirstState legal = legalPersonsFirstState(w.index());
        const auto classes = classListsFirstState(w.index());
        const std::pair<const char *, ListFill> firstStates[] = {
            {"cbN21", regionListFirstState(w.index())},
            {"cbO11", legal.communities},
            {"cbO12", legal.rubrics},
            {"cbO13", legal.towns},
            {"cbO21", legal.communities},
            {"cbO22", legal.rubrics},
            {"cbL11", classes[0]},
            {"cbL12", classes[1]},
            {"cbL13", classes[2]},
            {"cbL14", classes[3]},
            {"cbL15", classes[4]},
            {"cbL16", classes[5]},
            {"cbL21", classes[0]},
            {"cbL22", classes[1]},
            {"cbL23", classes[2]},
            {"cbL24", classes[3]},
            {"cbL25", classes[4]},
            {"cbL26", classes[5]}};
        for (const auto &[name, state] : firstStates) {
            const auto *combo = child<QComboBox>(name);
            QCOMPARE(entries(combo), state.entries);
            QCOMPARE(combo->currentIndex(), state.selected);
            QCOMPARE(combo->isEnabled(), state.enabled);
        }
        // cbO23 has no first-state rule in the table and is expected disabled.
        QVERIFY(!child<QComboBox>("cbO23")->isEnabled());

        // About tab.
        QCOMPARE(w.vversdis(), QStringLiteral("3.5.0.0"));
        QCOMPARE(child<QLabel>("lbvvers")->text(), QStringLiteral("3.5.0.0"));
        QCOMPARE(child<QLabel>("lb39")->text(), QStringLiteral("Version : " ORVANEL_FILE_VERSION));
        // Memory figures vary by machine, so only their unit suffix is checked.
        QVERIFY(child<QLabel>("lbPhysMem")->text().endsWith(" Mo"));
        QVERIFY(child<QLabel>("lbUseRes")->text().endsWith(" %"));

        // Every background shows the header or the banner picture.
        const qint64 header = child<StretchedImage>("im01")->picture().cacheKey();
        const qint64 banner = child<StretchedImage>("im00")->picture().cacheKey();
        QVERIFY(!child<StretchedImage>("im01")->picture().isNull());
        QVERIFY(!child<StretchedImage>("im00")->picture().isNull());
        for (const char *name : {"im02", "im03", "im04", "im05", "im21", "im22", "im24"})
            QCOMPARE(child<StretchedImage>(name)->picture().cacheKey(), header);
        QCOMPARE(child<StretchedImage>("im20")->picture().cacheKey(), banner);
        // The description panel has a picture of its own height.
        QCOMPARE(child<StretchedImage>("im06")->picture().height(), 200);

        // The memory figures stay inside their bevel.
        const QRect bevel = child<QWidget>("bv49")->geometry();
        for (const char *name : {"lbPhysMem", "lbFreeRes", "lbUseRes"}) {
            const QLabel *value = child<QLabel>(name);
            QVERIFY2(bevel.contains(value->geometry()), name);
            QVERIFY2(value->fontMetrics().horizontalAdvance(value->text()) <= value->width(),
                     qPrintable(value->text()));
        }
    }

    // Uses the window started by startUpAgainstTheServer and shows it for real, so that the
    // platform adds a frame.
    void rightPanelKeepsItsWidth() {
        QVERIFY(m_window);
        TFWEB &w = *m_window;
        // Before showing there is no frame, so the minimum is the bare client size.
        QCOMPARE(w.minimumSize(), QSize(1204, 661));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        // Once framed, the minimum is the whole window's: 1220 x 700.
        const QMargins frame = w.windowHandle()->frameMargins();
        // shrunkBy removes the frame margins, so whatever the decoration size, client minimum plus
        // frame equals 1220 x 700.
        QCOMPARE(w.minimumSize(), QSize(1220, 700).shrunkBy(frame));
        // A resize below the minimum is clamped to it, and this is measured on the frame.
        w.resize(100, 100);
        QCOMPARE(w.frameGeometry().size(), QSize(1220, 700));
        // Checked at a large size and at the minimum. The right panel keeps 697 pixels and stays
        // flush with the right edge, and PCT takes the rest, e.g. 1600 - 697 = 903.
        for (const QSize size : {QSize(1600, 900), w.minimumSize()}) {
            w.resize(size);
            QCoreApplication::processEvents();
            QCOMPARE(child<QWidget>("pnD")->width(), 697);
            QCOMPARE(child<QWidget>("PCT")->width(), size.width() - 697);
            QCOMPARE(child<QWidget>("pnD")->geometry().right(), size.width() - 1);
            // The names lists stretch with the header.
            QCOMPARE(child<QWidget>("cbN11")->width(), 380);
        }
        // Hidden again so later slots start from an unshown window.
        w.hide();
    }

    // Each row lists the buttons clicked in order and the state expected after the last one. The
    // state is the front screen, the header shown, the plate screen's filter page, lecran, and
    // whether the lines panel and its controls are visible.
    void viewSwitching_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("platePage");
        QTest::addColumn<int>("lecran");
        QTest::addColumn<bool>("linesPanel");
        QTest::addColumn<bool>("linesControls");

        QTest::newRow("classes header") << QStringList{"xbtBas2"} << "pnBas1"
                                        << "pnDHclasse"
                                        << "tsh2N" << 1 << true << true;
        QTest::newRow("legal-persons header") << QStringList{"xbtBas3"} << "pnBas1"
                                              << "pnDHcommu"
                                              << "tsh2N" << 1 << true << true;
        QTest::newRow("names header again") << QStringList{"xbtBas3", "xbtBas1"} << "pnBas1"
                                            << "pnDHnoms"
                                            << "tsh2N" << 1 << true << true;
        QTest::newRow("plate screen") << QStringList{"xbtAcces2"} << "pnBas2"
                                      << "pnDHnoms"
                                      << "tsh2N" << 1 << true << true;
        // On the plate screen the classes and legal-persons buttons change lecran and the filter
        // page but leave the names header in front. The lines panel hides, and with legal persons
        // its controls hide too.
        QTest::newRow("plate screen, classes") << QStringList{"xbtAcces2", "xbt2Bas2"} << "pnBas2"
                                               << "pnDHnoms"
                                               << "tsh2L" << 2 << false << true;
        QTest::newRow("plate screen, legal persons")
            << QStringList{"xbtAcces2", "xbt2Bas3"} << "pnBas2"
            << "pnDHnoms"
            << "tsh2O" << 3 << false << false;
        QTest::newRow("plate screen, names after legal persons")
            << QStringList{"xbtAcces2", "xbt2Bas3", "xbt2Bas1"} << "pnBas2"
            << "pnDHnoms"
            << "tsh2N" << 1 << true << true;
        // Going back to the first screen restores its own header (legal persons, clicked first),
        // while lecran keeps the plate screen's last choice.
        QTest::newRow("return shows the header that showed before")
            << QStringList{"xbtBas3", "xbtAcces2", "xbt2Bas2", "xbtAcces1"} << "pnBas1"
            << "pnDHcommu"
            << "tsh2L" << 2 << false << true;
        // Reopening the plate screen goes back to names, whatever was chosen before.
        QTest::newRow("reopening always starts on names")
            << QStringList{"xbtAcces2", "xbt2Bas3", "xbtAcces1", "xbtAcces2"} << "pnBas2"
            << "pnDHnoms"
            << "tsh2N" << 1 << true << true;
    }
    void viewSwitching() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, screen);
        QFETCH(QString, header);
        QFETCH(QString, platePage);
        QFETCH(int, lecran);
        QFETCH(bool, linesPanel);
        QFETCH(bool, linesControls);
        QVERIFY(m_window);
        TFWEB &w = *m_window;
        // From the state after start-up.
        w.xbtAcc2();
        w.xbtAcc1();
        w.xbt1N();
        auto *cb2ligne = child<QComboBox>("cb2ligne");
        cb2ligne->setCurrentIndex(4);
        child<QComboBox>("cbN21")->setCurrentIndex(2);

        for (const QString &name : clicks)
            child<QPushButton>(name.toLatin1().constData())->click();

        QCOMPARE(w.frontScreen()->objectName(), screen);
        // bPage2 follows whether the plate screen is in front.
        QCOMPARE(w.bPage2(), screen == "pnBas2");
        QCOMPARE(w.frontHeader()->objectName(), header);
        QCOMPARE(child<QTabWidget>("pc2")->currentWidget()->objectName(), platePage);
        QCOMPARE(w.lecran(), lecran);
        QCOMPARE(!child<QWidget>("pn2H1D")->isHidden(), linesPanel);
        for (const char *name : {"cb2ligne", "xlblig", "bt2Prec", "bt2Suiv"})
            QCOMPARE(!child<QWidget>(name)->isHidden(), linesControls);
        // Only rows ending on opening the plate screen check the reset, since a later click could
        // change the lists again.
        if (clicks.last() == "xbtAcces2") {
            // Opening the plate screen starts from every region and 3 lines.
            QCOMPARE(cb2ligne->currentText(), QStringLiteral("3"));
            QCOMPARE(child<QComboBox>("cbN21")->currentIndex(), 0);
        }
    }

    // Returning to the names header must reload the register page last chosen rather than the
    // first names page, and keep the register list's choice.
    void namesButtonShowsTheNamesPageAgain() {
        QVERIFY(m_window);
        TFWEB &w = *m_window;
        auto *cbN12 = child<QComboBox>("cbN12");
        cbN12->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // window's handler as a user's choice would.
        emit cbN12->activated(3);
        const QString registerPage = w.webPane("webqvl")->lastRequestedUrl();
        QVERIFY(registerPage.endsWith("integral/quorvel/registres3/10/00001.html"));
        // The pane is sent elsewhere so that the later comparison proves a new request rather than
        // a leftover URL.
        w.webPane("webqvl")->navigate("about:blank");
        child<QPushButton>("xbtBas2")->click();
        child<QPushButton>("xbtBas1")->click();
        QCOMPARE(w.webPane("webqvl")->lastRequestedUrl(), registerPage);
        QCOMPARE(cbN12->currentIndex(), 3);
    }

    void stateReadableByName() {
        // A script driver reads the window's state by the names the views use.
        QVERIFY(m_window);
        TFWEB &w = *m_window;
        // Opening the plate screen and choosing legal persons gives lecran 3 and bPage2 true, read
        // here through QObject properties rather than the getters.
        w.xbtAcc2();
        child<QPushButton>("xbt2Bas3")->click();
        QCOMPARE(w.property("lecran").toInt(), 3);
        QCOMPARE(w.property("bPage2").toBool(), true);
        QCOMPARE(w.property("vversdis").toString(), w.vversdis());
        // decompNoms is read from the plate screen's names page, not from the window.
        QCOMPARE(child<QWidget>("tsh2N")->property("decompNoms").toInt(), 1);
        w.xbtAcc1();
        QCOMPARE(w.property("bPage2").toBool(), false);
        // Each property must agree with the C++ getter it exposes.
        QCOMPARE(child<QWidget>("pnDHnoms")->property("decompQV").toInt(),
                 child<NamesHeader>("pnDHnoms")->decompQV());
        QCOMPARE(child<QWidget>("pnDHnoms")->property("kodQVL").toString(),
                 child<NamesHeader>("pnDHnoms")->kodQVL());
    }

    // What a screen reader says for each control: lists by their caption
    // (the label is their buddy) or by their level, arrows by what they do,
    // panes by their content.
    void accessibleNames_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("buddyOf"); // the caption label, when shown
        // label is empty where no caption label is shown; those rows skip the buddy check.
        const struct {
            const char *object, *name, *label;
        } rows[] = {
            {"cbN11", "Région", "xlbN01"},
            {"cbN12", "Registre", "xlbN02"},
            {"cbN13", "Nom", "xlbN03"},
            {"cbL11", "Classe", "xlbL01"},
            {"cbL12", "Sous-classe", "xlbL02"},
            {"cbL13", "Champ", "xlbL03"},
            {"cbL14", "Tri 1", "xlbL05"},
            {"cbL16", "Tri 3", "xlbL07"},
            {"cbO11", "Communauté", "xlbO01"},
            {"cbO13", "Villes", "xlbO03"},
            {"cbN21", "Région", ""},
            {"cbN23", "Noms", ""},
            {"cbL21", "Classe", "xlb2L01"},
            {"cbL22", "Sous-classe", "xlb2L02"},
            {"cbL23", "Champ", ""},
            {"cbL24", "Tri 1", ""},
            {"cbL25", "Tri 2", ""},
            {"cbL26", "Tri 3", ""},
            {"cbO22", "Rubrique", ""},
            {"btNPrec", "Page précédente", ""},
            {"btNSuiv", "Page suivante", ""},
            {"bt2Prec", "Page précédente", ""},
            {"bt2Suiv", "Page suivante", ""},
            {"webqvl", "Page du registre", ""},
            {"webnom", "Base alphabétique", ""},
            {"webarm", "Armoriaux", ""},
            {"webdic", "Dictionnaire", ""},
        };
        // Rows are named after their objects, so a failure names the control.
        for (const auto &row : rows)
            QTest::newRow(row.object)
                << QString::fromLatin1(row.object) << QString::fromUtf8(row.name)
                << QString::fromLatin1(row.label);
    }
    void accessibleNames() {
        QFETCH(QString, object);
        QFETCH(QString, name);
        QFETCH(QString, buddyOf);
        QVERIFY(m_window);
        // Plain findChild rather than child<T>: a missing control fails this row instead of
        // aborting the run.
        auto *control = m_window->findChild<QWidget *>(object);
        QVERIFY(control);
        QCOMPARE(control->accessibleName(), name);
        if (!buddyOf.isEmpty()) {
            auto *label = m_window->findChild<QLabel *>(buddyOf);
            QVERIFY(label);
            QCOMPARE(label->buddy(), control);
        }
    }

    // A count label describes the list it counts, and follows it.
    void countsDescribeTheirLists() {
        QVERIFY(m_window);
        auto *cbN11 = child<QComboBox>("cbN11");
        // Choosing the first region narrows the registers to two. The description must follow the
        // label's new text, and go back to three when all regions are chosen again.
        cbN11->setCurrentIndex(1);
        emit cbN11->activated(1);
        QCOMPARE(child<QComboBox>("cbN12")->accessibleDescription(),
                 child<QLabel>("xlbN04")->text());
        QCOMPARE(child<QComboBox>("cbN13")->accessibleDescription(),
                 child<QLabel>("xlbN05")->text());
        QCOMPARE(child<QComboBox>("cbN12")->accessibleDescription(), u"2 registre(s)"_qs);
        QCOMPARE(child<QComboBox>("cbO12")->accessibleDescription(),
                 child<QLabel>("xlbO04")->text());
        cbN11->setCurrentIndex(0);
        emit cbN11->activated(0);
        QCOMPARE(child<QComboBox>("cbN12")->accessibleDescription(), u"3 registre(s)"_qs);
    }

    // Runs after the other tests of the shared window, because closing it releases the alphabets
    // that alphabetsReady reports.
    void closingReleasesTheAlphabets() {
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(m_window->alphabetsReady());
        m_window->close();
        QVERIFY(!m_window->alphabetsReady());
    }

    // The panes wait, hidden, until the window has been painted: the browser
    // engine would delay it. Then the pages on screen load first, and those
    // of tabs not chosen yet only once they are in.
    void panesLoadWhatShowsFirst() {
        TestServer server; // its own: the other windows' panes may still be loading
        fillFixtureSite(server);
        TFWEB w(ContentBases::forHost(server.hostPort(), kFixturePassword));
        w.start();
        const QStringList first = {"/integral/quorvel/noms3/00/00001.html",
                                   "/integral/duva/ams/am_a_aa.html"};
        const QStringList later = {"/aides/dico/gloss_a.html", "/demo/duva/ser_armoriaux.html"};
        // Counts how many of the given paths appear at least once in the log, so a repeated
        // request is not counted twice; both first pages asked gives 2.
        const auto requested = [&server](const QStringList &paths) {
            int n = 0;
            for (const QString &path : paths)
                n += server.requestLog().contains(path) ? 1 : 0;
            return n;
        };
        // Before the window is shown, none of the four panes is visible to it.
        for (const char *name : {"webqvl", "webnom", "webarm", "webdic"})
            QVERIFY2(!w.webPane(QLatin1String(name))->isVisibleTo(&w), name);

        // Once both pages on screen are in, nothing of the others was asked.
        int onScreenLoaded = 0;
        int laterAskedThen = -1;
        for (const char *name : {"webqvl", "webnom"}) {
            connect(w.webPane(QLatin1String(name)), &QWebEngineView::loadFinished, &w, [&] {
                if (++onScreenLoaded == 2)
                    laterAskedThen = requested(later);
            });
        }
        QSignalSpy armoriaux(w.webPane("webarm"), &QWebEngineView::loadFinished);
        QSignalSpy dictionary(w.webPane("webdic"), &QWebEngineView::loadFinished);
        // 300 ms without showing the window must bring no page request at all, on screen or not.
        QTest::qWait(300);
        QCOMPARE(requested(first + later), 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Long timeouts, because each pane is loaded by the browser engine.
        QTRY_COMPARE_WITH_TIMEOUT(onScreenLoaded, 2, 30000);
        QCOMPARE(requested(first), 2);
        QCOMPARE(laterAskedThen, 0);
        QTRY_COMPARE_WITH_TIMEOUT(armoriaux.count(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(dictionary.count(), 1, 30000);
        // The armoriaux and dictionary pages come only afterwards.
        QCOMPARE(requested(later), 2);
        for (const char *name : {"webqvl", "webnom"})
            QVERIFY2(w.webPane(QLatin1String(name))->isVisible(), name);
    }

    void serverUnreachable() {
        // A server is created and destroyed only to get a local port that no longer accepts
        // connections.
        int port = 0;
        {
            TestServer gone;
            port = gone.port();
        }
        TFWEB w(ContentBases::forHost(QStringLiteral("127.0.0.1:%1").arg(port), "pw"));
        // Even with every request failing, the splash runs to its full 20 and goes away.
        const SplashSeen splash = startRecordingSplash(w);
        QCOMPARE(splash.positions.last(), 20);
        QVERIFY(!w.splash());
        QCOMPARE(w.windowTitle(), QStringLiteral("ORVANEL"));
        QCOMPARE(w.frontScreen()->objectName(), QStringLiteral("pnBas1"));
        const auto combo = [&w](const char *name) {
            return w.findChild<QComboBox *>(QLatin1String(name));
        };
        // The lists keep only their "all" entries, the counts read zero, the other lists stay
        // empty and the version text is empty.
        QCOMPARE(entries(combo("cbN11")), QStringList{QString::fromUtf16(texts::kAllRegions)});
        QCOMPARE(entries(combo("cbN21")), QStringList{QString::fromUtf16(texts::kAllRegions)});
        QCOMPARE(entries(combo("cbN12")), QStringList{QString::fromUtf16(texts::kAllRegisters)});
        QCOMPARE(w.findChild<QLabel *>("xlbN04")->text(), QStringLiteral("0 registre(s)"));
        QCOMPARE(w.findChild<QLabel *>("xlbN05")->text(), QStringLiteral("0 noms"));
        for (const char *name :
             {"cbN13", "cbO11", "cbO12", "cbO13", "cbL11", "cbL12", "cbL13", "cbL21", "cbL22"})
            QCOMPARE(combo(name)->count(), 0);
        QVERIFY(w.vversdis().isEmpty());
        // The names pane is still sent to its first page even though the server is gone.
        QVERIFY(w.webPane("webqvl")->lastRequestedUrl().endsWith("noms3/00/00001.html"));
        // The failure is silent: no message box is left among the top-level widgets.
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox *>(top));
    }
};

int main(int argc, char *argv[]) {
    // Qt WebEngine needs shared OpenGL contexts set before the QApplication is built, which is why
    // main is written out here instead of using QTEST_MAIN.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_main_window.moc"
