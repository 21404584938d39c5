// The window from the keyboard: Tab in reading order on both screens and
// in every view, the focus on the view's first list after each change, the
// window's keys (and none of them while a list's pop-up is open), the keys'
// list, the focus ring, and the accessible names the keyboard meets.
#include "app/main_window.h"
#include "app/plate_screen.h"
#include "app/search_panel.h"
#include "app/selection_screen.h"
#include "app/shortcuts_help.h"
#include "browse/names_header.h"
#include "browse/plate_filters.h"
#include "plates/plate_images.h"
#include "tests/app/app_fixture.h"
#include "tests/support/find_widget.h"
#include "tests/support/jpeg_fixture.h"
#include "ui/focus.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWebEngineView>

using namespace orvanel;
using namespace orvanel::testing;

namespace {

const QString kDir = QStringLiteral("/integral/quorvel/");

// 70 names in A05 (Bretagne), so that the register and the grid have pages.
void fillKeyboardSite(TestServer &server) {
    fillFixtureSite(server);
    QStringList lines;
    for (int i = 0; i < 70; ++i) {
        const QString code = QStringLiteral("A05%1").arg(i, 10, 10, QLatin1Char('0'));
        lines << "001" + code + QStringLiteral("Nom %1¤").arg(i);
        server.setFile(kDir + "jpgmod/A05/" + code + ".jpg", test::plateJpeg(100, 120), 200,
                       "image/jpeg");
        server.setFile(kDir + "jpgorig/A05/" + code + ".jpg", test::plateJpeg(300, 360), 200,
                       "image/jpeg");
    }
    server.setFile(kDir + "aN3.txt", scrambledFile(lines));
}

// The object name Tab has reached: a list's edit field and a browser pane's
// page stand for the list and the pane, the tab bar for PCT.
QString focusName() {
    QWidget *w = QApplication::focusWidget();
    for (QWidget *up = w; up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(u"qt_"))
            return up->objectName();
    }
    return QString();
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TFWEB> m_window;

    template <typename W = QWidget> W *w(const char *name) const {
        return widget<W>(m_window.get(), name);
    }
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : m_window.get(), Qt::Key(keyCode), modifiers);
    }
    void toScreen(bool plates) {
        if (plates != m_window->bPage2())
            plates ? m_window->xbtAcc2() : m_window->xbtAcc1();
    }
    void toView(bool plates, View view) {
        toScreen(plates);
        if (plates)
            (m_window.get()->*byView(view, &TFWEB::xbt2N, &TFWEB::xbt2L, &TFWEB::xbt2O))();
        else
            (m_window.get()->*byView(view, &TFWEB::xbt1N, &TFWEB::xbt1L, &TFWEB::xbt1O))();
    }
    // The Tab stops met from the first one, until Tab comes back to it. A
    // browser pane's page takes Tab through its own links and, at its end,
    // gives the focus back to the window's next stop: the page is left so here.
    QStringList tabCycle(bool backwards = false) {
        QStringList seen;
        const QString first = focusName();
        seen << first;
        for (int i = 0; i < 60; ++i) {
            if (focusName().startsWith(u"web"))
                leavePane(backwards);
            else
                key(backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
            if (focusName() == first)
                return seen;
            seen << focusName();
        }
        return seen << QStringLiteral("(no way back)");
    }

    // What the page does at its end: Tab (or Shift+Tab) handed to the pane,
    // which passes the focus on as the window's order says.
    static void leavePane(bool backwards) {
        QWidget *page = QApplication::focusWidget();
        QWidget *pane = page->parentWidget();
        while (pane && pane->focusProxy() != page)
            pane = pane->parentWidget();
        QVERIFY(pane);
        QKeyEvent tab(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                      backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(pane, &tab);
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<TestServer>();
        fillKeyboardSite(*m_server);
        m_window =
            std::make_unique<TFWEB>(ContentBases::forHost(m_server->hostPort(), kFixturePassword));
        m_window->start();
        m_window->resize(1204, 661);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // The panes' pages bring their focus targets (the pane's place in
        // the order is taken again then).
        for (const char *pane : {"webqvl", "webnom"})
            QTRY_VERIFY_WITH_TIMEOUT(w(pane)->focusProxy(), 20000);
    }
    void cleanupTestCase() {
        m_window.reset();
        m_server.reset();
    }

    // Start-up leaves the keyboard on the names view's first list.
    void startsOnTheFirstList() { QCOMPARE(focusName(), u"cbN11"_qs); }

    // Tab and Shift+Tab go through the screen in front in reading order;
    // the hidden and the disabled are passed over.
    void tabOrder_data() {
        QTest::addColumn<bool>("plates");
        QTest::addColumn<int>("view");
        QTest::addColumn<QStringList>("stops");
        const QStringList top = {"PCT",     "xbtPrec", "xbtSuiv",  "webnom",   "xbtBas1",
                                 "xbtBas2", "xbtBas3", "xbtRech1", "xbtAcces2"};
        // btNPrec is disabled on page 1; towns and the class levels 5 and 6
        // are disabled while empty.
        QTest::newRow("selection, names")
            << false << int(View::Names)
            << top + QStringList{"cbN11", "cbN12", "cbN13", "btNSuiv", "webqvl"};
        QTest::newRow("selection, classes")
            << false << int(View::Classes)
            << top + QStringList{"cbL11", "cbL12", "cbL13", "cbL14", "cbL15", "cbL16", "webqvl"};
        QTest::newRow("selection, legal persons")
            << false << int(View::LegalPersons)
            << top + QStringList{"cbO11", "cbO12", "cbO13", "webqvl"};
        const QStringList bar = {"xbt2Bas1", "xbt2Bas2", "xbt2Bas3", "xbtRech2", "xbtAcces1"};
        QTest::newRow("plates, names")
            << true << int(View::Names)
            << bar +
                   QStringList{"cbN21", "cbN22", "cbN23", "cb2ligne", "bt2Suiv", "nomDet", "tbi0"};
        QTest::newRow("plates, classes")
            << true << int(View::Classes) << bar + QStringList{"cbL21", "cbL22", "cbL23",  "cbL24",
                                                               "cbL25", "cbL26", "nomDet", "tbi0"};
        QTest::newRow("plates, legal persons")
            << true << int(View::LegalPersons)
            << bar + QStringList{"cbO21", "cbO22", "nomDet", "tbi0"};
    }
    void tabOrder() {
        QFETCH(bool, plates);
        QFETCH(int, view);
        QFETCH(QStringList, stops);
        toView(plates, View(view));
        QTRY_VERIFY(!m_window->plateScreen()->images()->isPrefetching());
        // From the first stop: Tab all the way round, then Shift+Tab back.
        QWidget *first = firstFocusable({m_window->findChild<QWidget *>(stops.first())});
        QVERIFY(first);
        if (stops.first() == u"PCT"_qs)
            w<QTabWidget>("PCT")->tabBar()->setFocus(Qt::TabFocusReason);
        else
            first->setFocus(Qt::TabFocusReason);
        const QStringList cycle = tabCycle();
        if (cycle != stops)
            qWarning() << cycle;
        QCOMPARE(cycle, stops);
        QStringList back = stops.mid(1);
        std::reverse(back.begin(), back.end());
        QCOMPARE(tabCycle(true), QStringList{stops.first()} + back);
    }

    // Each change of screen or view puts the keyboard on its first list.
    void focusFollowsTheView_data() {
        QTest::addColumn<bool>("plates");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("first");
        QTest::newRow("selection, classes") << false << int(View::Classes) << u"cbL11"_qs;
        QTest::newRow("selection, legal persons")
            << false << int(View::LegalPersons) << u"cbO11"_qs;
        QTest::newRow("selection, names") << false << int(View::Names) << u"cbN11"_qs;
        QTest::newRow("plates, classes") << true << int(View::Classes) << u"cbL21"_qs;
        QTest::newRow("plates, legal persons") << true << int(View::LegalPersons) << u"cbO21"_qs;
        QTest::newRow("plates, names") << true << int(View::Names) << u"cbN21"_qs;
    }
    void focusFollowsTheView() {
        QFETCH(bool, plates);
        QFETCH(int, view);
        QFETCH(QString, first);
        toView(plates, View(view));
        QCOMPARE(focusName(), first);
        // The other screen and back: its names view, first list.
        toScreen(!plates);
        QCOMPARE(focusName(), plates ? u"cbN11"_qs : u"cbN21"_qs);
        toScreen(plates);
    }

    // The window's keys act on the screen in front.
    void viewKeys_data() {
        QTest::addColumn<bool>("plates");
        QTest::newRow("selection screen") << false;
        QTest::newRow("plate screen") << true;
    }
    void viewKeys() {
        QFETCH(bool, plates);
        toView(plates, View::Names);
        const auto viewShown = [this, plates] {
            return plates ? m_window->plateScreen()->view() : m_window->selectionScreen()->view();
        };
        key(Qt::Key_2, Qt::AltModifier);
        QCOMPARE(viewShown(), View::Classes);
        QCOMPARE(focusName(), plates ? u"cbL21"_qs : u"cbL11"_qs);
        key(Qt::Key_3, Qt::AltModifier);
        QCOMPARE(viewShown(), View::LegalPersons);
        key(Qt::Key_1, Qt::AltModifier);
        QCOMPARE(viewShown(), View::Names);
        // F8: "Affichage planche" or "Retour", then back.
        key(Qt::Key_F8);
        QCOMPARE(m_window->bPage2(), !plates);
        key(Qt::Key_F8);
        QCOMPARE(m_window->bPage2(), plates);
    }

    // Alt+Left and Alt+Right press the page buttons of the view shown.
    void pageKeys() {
        toView(false, View::Names);
        auto *names = w<NamesHeader>("pnDHnoms");
        QCOMPARE(names->decompQV(), 1);
        key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(names->decompQV(), 2);
        key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(names->decompQV(), 1);
        key(Qt::Key_Left, Qt::AltModifier); // btNPrec disabled: nothing
        QCOMPARE(names->decompQV(), 1);
        // Another view has no pages: the names view keeps its own.
        key(Qt::Key_2, Qt::AltModifier);
        key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(names->decompQV(), 1);

        toView(true, View::Names);
        QTRY_VERIFY(!m_window->plateScreen()->images()->isPrefetching());
        auto *filter = w<NamesPlateFilter>("tsh2N");
        QCOMPARE(filter->decompNoms(), 1);
        key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(filter->decompNoms(), 2);
        key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(filter->decompNoms(), 1);
        toScreen(false);
    }

    // Ctrl+Tab goes round the tabs, Ctrl+Shift+Tab back.
    void tabKeys() {
        toScreen(false);
        auto *tabs = w<QTabWidget>("PCT");
        tabs->setCurrentIndex(0);
        key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        key(Qt::Key_Tab, Qt::ControlModifier);
        key(Qt::Key_Tab, Qt::ControlModifier);
        key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), 3);
        tabs->setCurrentIndex(0);
    }

    // No window key acts while a list's pop-up is open: the keys go to it.
    void noKeysWhileAListIsOpen() {
        toView(false, View::Names);
        auto *regions = w<QComboBox>("cbN11");
        regions->showPopup();
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        for (const auto &[keyCode, modifiers] :
             {std::pair{Qt::Key_2, Qt::AltModifier}, std::pair{Qt::Key_F8, Qt::NoModifier},
              std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_F, Qt::ControlModifier}})
            QTest::keyClick(popup, Qt::Key(keyCode), modifiers);
        QCOMPARE(m_window->selectionScreen()->view(), View::Names);
        QVERIFY(!m_window->bPage2());
        QVERIFY(!m_window->findChild<ShortcutsHelp *>());
        QVERIFY(!m_window->searchPanel()->isVisible());
        regions->hidePopup();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // F1 lists every key of the window, in French.
    void keysList() {
        toScreen(false);
        key(Qt::Key_F1);
        auto *help = m_window->findChild<ShortcutsHelp *>();
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), u"Raccourcis clavier"_qs);
        auto *table = widget<QTableWidget>(help, "shortcutsTable");
        QStringList keys;
        for (int row = 0; row < table->rowCount(); ++row) {
            keys << table->item(row, 0)->text();
            QVERIFY(!table->item(row, 1)->text().isEmpty());
        }
        for (const QString &wanted :
             {u"F1"_qs, u"Ctrl+F"_qs, u"Alt+1"_qs, u"Alt+2"_qs, u"Alt+3"_qs, u"F8"_qs,
              u"Alt+Flèche gauche"_qs, u"Alt+Flèche droite"_qs, u"Ctrl+Tab, Ctrl+Maj+Tab"_qs})
            QVERIFY2(keys.contains(wanted), qPrintable(wanted));
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!m_window->findChild<ShortcutsHelp *>());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // The ring follows the focus, around the whole list when its field has it.
    void focusRing() {
        toView(false, View::Names);
        auto *ring = m_window->findChild<FocusRing *>();
        QVERIFY(ring);
        auto *registers = w<QComboBox>("cbN12");
        registers->lineEdit()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(ring->widget(), registers);
        QVERIFY(ring->isVisible());
        QVERIFY(ring->geometry().contains(registers->geometry()));
        QVERIFY(ring->geometry() != registers->geometry());
        w("xbtRech1")->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(ring->widget(), w("xbtRech1"));
    }

    // What a screen reader calls the controls the keyboard reaches besides
    // the lists (named in tst_main_window).
    void accessibleNames_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::newRow("tabs") << u"PCT"_qs << u"Onglets"_qs;
        QTest::newRow("search button") << u"xbtRech1"_qs << u"Rechercher"_qs;
        QTest::newRow("search button, plates") << u"xbtRech2"_qs << u"Rechercher"_qs;
        QTest::newRow("lines list") << u"cb2ligne"_qs << u"Nombre moyen de lignes"_qs;
        QTest::newRow("description") << u"nomDet"_qs << u"Description de la planche"_qs;
        QTest::newRow("search field") << u"searchField"_qs << u"Rechercher"_qs;
        QTest::newRow("search results") << u"searchResults"_qs << u"Résultats de la recherche"_qs;
    }
    void accessibleNames() {
        QFETCH(QString, object);
        QFETCH(QString, name);
        QWidget *target = w(object.toLatin1().constData());
        if (object == u"PCT"_qs)
            target = w<QTabWidget>("PCT")->tabBar();
        QCOMPARE(target->accessibleName(), name);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(target);
        QVERIFY(iface);
        // Lists and tab bars are named by what they show (and lists labelled).
        if (iface->role() != QAccessible::ComboBox && iface->role() != QAccessible::PageTabList)
            QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // The register pane tells screen readers which page it shows.
    void registerPageTold() {
        auto *pane = w<QWebEngineView>("webqvl");
        QTRY_VERIFY_WITH_TIMEOUT(!pane->title().isEmpty(), 20000);
        QTRY_COMPARE(pane->accessibleDescription(), pane->title());
    }

    // The detail panel's pictures are named by the plate's description.
    void detailPictureNames() {
        toView(true, View::Names);
        QTRY_VERIFY(!m_window->plateScreen()->images()->isPrefetching());
        const QString description = w<QPlainTextEdit>("nomDet")->toPlainText();
        QVERIFY(description.contains(u"Nom 0"_qs));
        QCOMPARE(w("imlivre")->accessibleName(), description);
        QCOMPARE(w("imminiat")->accessibleName(), u"Miniature : "_qs + description);
        toScreen(false);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
