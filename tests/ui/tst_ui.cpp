/*
 * Exercises the program's UI helpers with Qt Test. It covers anchored placement that follows
 * parent resizes, field rows that build captioned drop-downs, the drop-down state and fill
 * helpers, the failure message box, how text typed into an editable drop-down picks an entry, the
 * word-matching completion model and its pop-up, and the view button bar. Each slot builds its own
 * parent widget on the stack, so every child it creates is destroyed with it. The data-driven
 * slots pair with a _data slot whose rows QFETCH reads. Slots that send real keys show the parent
 * and wait for it to be exposed before giving focus, since focus and pop-ups need a visible
 * window.
 */
#include "ui/drop_down.h"
#include "ui/failure.h"
#include "ui/field_rows.h"
#include "ui/list_completion.h"
#include "ui/view_bar.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace orvanel;

namespace {

// Key by key, accented letters included (keyClicks takes ASCII only).
void typeText(QWidget *widget, const QString &text) {
    // Qt::Key(0) leaves the key code empty, so the receiving widget inserts only the event's text,
    // one QChar per press and release pair.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(0), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(0), QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestUi : public QObject {
    Q_OBJECT
private slots:
    // Edges are stored as an int so that flag combinations fit a plain test column. Each expected
    // rectangle follows from the 50 x 40 growth. An anchored right edge either widens 100 to 150
    // or, without the left edge, moves x from 10 to 60 (the right margin 400 - 110 = 290 kept on
    // 450). An anchored bottom moves y from 20 to 60 (margin 250 kept on 340).
    void anchors_data() {
        QTest::addColumn<int>("edges");
        QTest::addColumn<QRect>("after");
        // Designed at (10, 20, 100, 30) on 400 x 300; the parent grows by 50 x 40.
        QTest::newRow("top left stays") << int(Anchors::TopLeft) << QRect(10, 20, 100, 30);
        QTest::newRow("left and right stretch")
            << int(Anchors::TopLeftRight) << QRect(10, 20, 150, 30);
        QTest::newRow("right keeps its distance")
            << int(Anchors::TopRight) << QRect(60, 20, 100, 30);
        QTest::newRow("all four stretch both ways") << int(Anchors::All) << QRect(10, 20, 150, 70);
        QTest::newRow("bottom keeps its distance")
            << int(Anchors::Left | Anchors::Bottom) << QRect(10, 60, 100, 30);
    }
    void anchors() {
        QFETCH(int, edges);
        QFETCH(QRect, after);
        // The parent starts at the designed size, so the first placement lands exactly on the
        // designed rectangle, as the first QCOMPARE checks.
        QWidget parent;
        parent.resize(400, 300);
        parent.show(); // resizes reach hidden widgets only when shown
        auto *anchors = new Anchors(&parent, QSize(400, 300));
        auto *child = new QWidget(&parent);
        anchors->place(child, QRect(10, 20, 100, 30), edges);
        QCOMPARE(child->geometry(), QRect(10, 20, 100, 30));
        // 450 x 340 is the 50 x 40 growth that the data rows' expected rectangles assume.
        parent.resize(450, 340);
        QCOMPARE(child->geometry(), after);
    }

    // Each row gives a label name, caption, drop-down name, label rectangle, drop-down rectangle,
    // visible item count and anchors. The second row leaves the label fields empty. The drop-downs
    // come back in row order, editable and at point size 10.
    void fieldRows() {
        QWidget panel;
        panel.resize(600, 120);
        panel.show();
        auto *anchors = new Anchors(&panel, QSize(600, 120));
        const FieldRow rows[] = {
            {"lbA",
             u"Région :",
             "cbA",
             {10, 27, 97, 18},
             {110, 25, 380, 22},
             20,
             Anchors::TopLeftRight},
            {"", u"", "cbB", {}, {100, 85, 90, 22}, 8, Anchors::TopLeft},
        };
        const QList<QComboBox *> combos = addFieldRows(&panel, anchors, rows);
        QCOMPARE(combos.size(), 2);
        QCOMPARE(combos[0]->objectName(), u"cbA"_qs);
        QCOMPARE(combos[0]->geometry(), QRect(110, 25, 380, 22));
        QCOMPARE(combos[0]->font().pointSize(), 10);
        QVERIFY(combos[0]->isEditable());
        QCOMPARE(combos[1]->maxVisibleItems(), 8);
        auto *label = panel.findChild<QLabel *>("lbA");
        QVERIFY(label);
        QCOMPARE(label->text(), u"Région :"_qs);
        QCOMPARE(label->geometry(), QRect(10, 27, 97, 18));
        // A row without a caption has no label.
        QCOMPARE(panel.findChildren<QLabel *>().size(), 1);
        // Widening the panel by 100 stretches the TopLeftRight row from 380 to 480, while the
        // TopLeft row keeps its rectangle.
        panel.resize(700, 120);
        QCOMPARE(combos[0]->width(), 480);
        QCOMPARE(combos[1]->geometry(), QRect(100, 85, 90, 22));
    }

    // The second call omits the enabled argument and the list comes back enabled. An empty list
    // with index -1 leaves no current entry.
    void dropDownState() {
        QWidget parent;
        QComboBox *combo = makeDropDown(u"cbX"_qs, 20, &parent);
        setDropDownState(combo, {"un", "deux"}, 1, false);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), u"deux"_qs);
        QVERIFY(!combo->isEnabled());
        setDropDownState(combo, {}, -1);
        QCOMPARE(combo->count(), 0);
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(combo->isEnabled());
    }

    // A rule's result put into a list, over a list where the user had typed:
    // the field shows the selected entry, or nothing.
    void applyListFill_data() {
        // Each row starts from a list holding "avant" with "tapé" typed over it, so the fill must
        // replace both the entries and the typed text. With -1 selected, the edit field is
        // expected empty rather than keeping the old text.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen");
        const QStringList towns = {"Elbeuf", "Louviers"};
        QTest::newRow("selected") << towns << 1 << true << u"Louviers"_qs << u"Louviers"_qs;
        QTest::newRow("first selected") << towns << 0 << true << u"Elbeuf"_qs << u"Elbeuf"_qs;
        QTest::newRow("none selected") << towns << -1 << true << QString() << QString();
        QTest::newRow("empty and disabled")
            << QStringList() << -1 << false << QString() << QString();
    }
    void applyListFill() {
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        QFETCH(bool, enabled);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QWidget parent;
        QComboBox *combo = makeDropDown(u"cbX"_qs, 20, &parent);
        setDropDownState(combo, {"avant"}, 0);
        combo->setEditText(u"tapé"_qs);
        // activated is the user-choice signal. It must stay silent because the fill comes from
        // code.
        QSignalSpy activated(combo, &QComboBox::activated);
        orvanel::applyListFill(combo, ListFill{entries, selected, enabled});
        QCOMPARE(combo->count(), entries.size());
        QCOMPARE(combo->currentIndex(), selected);
        QCOMPARE(combo->isEnabled(), enabled);
        QCOMPARE(combo->lineEdit()->text(), shown);
        QCOMPARE(chosenText(combo), chosen);
        // Filled from code: no handler runs.
        QCOMPARE(activated.size(), 0);
    }

    // chosenText reads the entry at the current index, not the edit field. With index 0 current
    // and "5" typed, it still gives "3"; with index -1 it gives an empty string.
    void chosenTextIgnoresTheEditField() {
        QWidget parent;
        QComboBox *combo = makeDropDown(u"cbX"_qs, 20, &parent);
        setDropDownState(combo, {"3", "4", "5"}, 0);
        combo->setEditText(u"5"_qs);
        QCOMPARE(combo->currentText(), u"5"_qs);
        QCOMPARE(chosenText(combo), u"3"_qs);
        combo->setCurrentIndex(-1);
        QCOMPARE(chosenText(combo), QString());
    }

    // Clearing leaves no entries, no current index and an empty edit field, and the list ends
    // disabled.
    void clearAndDisable() {
        QWidget parent;
        QComboBox *combo = makeDropDown(u"cbX"_qs, 20, &parent);
        setDropDownState(combo, {"Elbeuf", "Louviers"}, 1);
        orvanel::clearAndDisable(combo);
        QCOMPARE(combo->count(), 0);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->lineEdit()->text(), QString());
        QVERIFY(!combo->isEnabled());
    }

    // Every failure shown to the user: a warning over the window, titled
    // with the program's name.
    void failureBox() {
        // showFailure runs a modal box and blocks until it closes. A zero-delay timer queued
        // beforehand fires inside the box's own event loop, reads the title, text and parent, and
        // closes the box so the call returns. The parent is expected to be the top-level window,
        // not the inner widget passed in.
        QWidget window;
        auto *inner = new QWidget(&window);
        window.show();
        QString title, text;
        QWidget *over = nullptr;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            over = box->parentWidget();
            box->close();
        });
        showFailure(inner, u"Aucun registre n'est choisi dans la liste."_qs);
        QCOMPARE(title, u"Orvanel"_qs);
        QCOMPARE(text, u"Aucun registre n'est choisi dans la liste."_qs);
        QCOMPARE(over, &window);
    }

    // Typed text, as the user types it, ended by Enter or by leaving the list.
    void typedText_data() {
        // chosen is the index expected in the activated signal, and shown is the edit text left
        // afterwards. "PARIS" matches both "paris" (2) and "Paris" (3) ignoring case, and the
        // first one wins. "evreux" misses "Évreux" because only case is folded, while "éVREUX"
        // hits it. A prefix, a leading blank or an empty field matches nothing, and the field
        // falls back to "Rouen".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byFocus");
        QTest::addColumn<int>("chosen"); // -1: nothing chosen
        QTest::addColumn<QString>("shown");
        // Entries: Caen, Évreux, paris, Paris, Rouen; Rouen is selected.
        QTest::newRow("exact entry") << u"Caen"_qs << false << 0 << u"Caen"_qs;
        QTest::newRow("case ignored, first of two") << u"PARIS"_qs << false << 2 << u"paris"_qs;
        QTest::newRow("accents count") << u"evreux"_qs << false << -1 << u"Rouen"_qs;
        QTest::newRow("accented, other case") << u"éVREUX"_qs << false << 1 << u"Évreux"_qs;
        QTest::newRow("prefix only") << u"Rou"_qs << false << -1 << u"Rouen"_qs;
        QTest::newRow("surrounding blanks") << u" Caen"_qs << false << -1 << u"Rouen"_qs;
        QTest::newRow("emptied field") << QString() << false << -1 << u"Rouen"_qs;
        QTest::newRow("leaving the list, entry") << u"caen"_qs << true << 0 << u"Caen"_qs;
        QTest::newRow("leaving the list, other text") << u"Lyon"_qs << true << -1 << u"Rouen"_qs;
    }
    void typedText() {
        QFETCH(QString, typed);
        QFETCH(bool, byFocus);
        QFETCH(int, chosen);
        QFETCH(QString, shown);
        QWidget parent;
        QComboBox *combo = makeDropDown(u"cbX"_qs, 20, &parent);
        // The second edit gives focus somewhere to go, so the byFocus rows end the typing by
        // leaving the list instead of pressing Enter.
        auto *other = new QLineEdit(&parent);
        other->move(0, 40);
        setDropDownState(combo, {"Caen", "Évreux", "paris", "Paris", "Rouen"}, 4);
        // The inline completion would finish "Rou" as "Rouen": here the text
        // typed is the text left in the field.
        combo->setCompleter(nullptr);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        combo->setFocus();
        QSignalSpy activated(combo, &QComboBox::activated);
        // Selecting all and pressing Backspace empties the field before typing, as a user clearing
        // it would.
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo, Qt::Key_Backspace);
        typeText(combo, typed);
        if (byFocus)
            other->setFocus();
        else
            QTest::keyClick(combo, Qt::Key_Return);
        // When nothing matches, no choice is signalled and the selection stays on Rouen, index 4.
        if (chosen < 0) {
            QCOMPARE(activated.size(), 0);
            QCOMPARE(combo->currentIndex(), 4);
        } else {
            QCOMPARE(activated.size(), 1);
            QCOMPARE(activated[0][0].toInt(), chosen);
            QCOMPARE(combo->currentIndex(), chosen);
        }
        QCOMPARE(combo->lineEdit()->text(), shown);
        // Once read, the text is not read again: a second Enter chooses nothing.
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(activated.size(), chosen < 0 ? 0 : 1);
    }

    // The entries are set without selecting one, so the current index stays -1. Typing text that
    // matches no entry then leaves the field empty, because there is no selected entry to fall
    // back to. Key_Enter ends the typing here, as Key_Return does elsewhere.
    void typedTextWithoutSelection() {
        QWidget parent;
        QComboBox *combo = makeDropDown(u"cbX"_qs, 20, &parent);
        setDropDownEntries(combo, {"un", "deux"});
        combo->setEditText(u"ancien"_qs);
        parent.show();
        combo->setFocus();
        QSignalSpy activated(combo, &QComboBox::activated);
        QTest::keyClicks(combo, u"x"_qs);
        QTest::keyClick(combo, Qt::Key_Enter);
        QCOMPARE(activated.size(), 0);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->lineEdit()->text(), QString());
        // Enter without typing changes nothing and chooses nothing.
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(activated.size(), 0);
        QCOMPARE(combo->lineEdit()->text(), u"deux"_qs);
    }

    // The completion pop-up offers the entries holding every typed word,
    // folded as the search folds them, anywhere in the entry.
    void listMatches_data() {
        // The indexes refer to the six entries that listMatches sets. "lefe" is found inside
        // "Lefèvre" but not in "Le Fèvre", where the space splits the word, yet "FÈVRE" matches
        // both. "oeil" matches "Œillet". In "d'aub" the apostrophe splits off "d", which entry 4
        // also holds, but only entry 3 also holds "aub". Blank or separator-only input offers no
        // rows, not every row.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("entries");
        QTest::newRow("inside a word") << u"lefe"_qs << QList<int>{0};
        QTest::newRow("accents and case ignored") << u"FÈVRE"_qs << QList<int>{0, 1};
        QTest::newRow("ligature") << u"oeil"_qs << QList<int>{2};
        QTest::newRow("two words, any order") << u"dup jean"_qs << QList<int>{4};
        QTest::newRow("apostrophe separates") << u"d'aub"_qs << QList<int>{3};
        QTest::newRow("several entries, list order") << u"jean"_qs << QList<int>{0, 4};
        QTest::newRow("no word") << u" ,; "_qs << QList<int>{};
        QTest::newRow("nothing typed") << QString() << QList<int>{};
        QTest::newRow("no entry") << u"xyz"_qs << QList<int>{};
    }
    // ListMatches is a model of the current offers. entryOf maps an offer row back to its index in
    // the entries, and the loop checks that each row's Qt::UserRole data holds that same index.
    void listMatches() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, entries);
        ListMatches matches;
        matches.setEntries({"Jean Lefèvre", "Pierre Le Fèvre", "Œillet", "Anne d'Aubigné",
                            "JEAN DUPONT", "Marie"});
        matches.match(typed);
        QList<int> found;
        for (int row = 0; row < matches.rowCount(); ++row) {
            found << matches.entryOf(row);
            QCOMPARE(matches.index(row).data(Qt::UserRole).toInt(), matches.entryOf(row));
        }
        QCOMPARE(found, entries);
    }

    // Picking from the pop-up is a choice from the list; Enter without a
    // pick leaves the typed text to the list's rule.
    void completionPopup_data() {
        // "evr" offers Évreux and Saint-Évroult, so two Down presses reach the second offer, index
        // 4. "EV" also offers Pont-Évêque, and one Down lands on the first offer, Évreux. With no
        // Down pressed, Enter falls to the typed-text rule: "caen" is a whole entry and is chosen,
        // while "evr" is only part of one, so Rouen stays.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("downs");  // Down presses in the pop-up before Enter
        QTest::addColumn<int>("chosen"); // -1: nothing chosen
        QTest::addColumn<QString>("shown");
        // Entries: Caen, Évreux, Pont-Évêque, Rouen, Saint-Évroult; Rouen is selected.
        QTest::newRow("second offer picked") << u"evr"_qs << 2 << 4 << u"Saint-Évroult"_qs;
        QTest::newRow("first offer picked") << u"EV"_qs << 1 << 1 << u"Évreux"_qs;
        QTest::newRow("no pick, typed entry") << u"caen"_qs << 0 << 0 << u"Caen"_qs;
        QTest::newRow("no pick, part of an entry") << u"evr"_qs << 0 << -1 << u"Rouen"_qs;
    }
    void completionPopup() {
        QFETCH(QString, typed);
        QFETCH(int, downs);
        QFETCH(int, chosen);
        QFETCH(QString, shown);
        QWidget parent;
        QComboBox *combo = makeDropDown(u"cbX"_qs, 20, &parent);
        setDropDownState(combo, {"Caen", "Évreux", "Pont-Évêque", "Rouen", "Saint-Évroult"}, 3);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        combo->setFocus();
        QSignalSpy activated(combo, &QComboBox::activated);
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo, Qt::Key_Backspace);
        // The keys go to the line edit itself, where its completer watches them. QTRY_VERIFY waits
        // because the pop-up appears only after events are processed.
        typeText(combo->lineEdit(), typed);
        QCompleter *completer = combo->lineEdit()->completer();
        QVERIFY(completer);
        QAbstractItemView *popup = completer->popup();
        QTRY_VERIFY(popup->isVisible());
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        if (chosen < 0) {
            QCOMPARE(activated.size(), 0);
            QCOMPARE(combo->currentIndex(), 3);
        } else {
            QCOMPARE(activated.size(), 1);
            QCOMPARE(activated[0][0].toInt(), chosen);
            QCOMPARE(combo->currentIndex(), chosen);
        }
        QCOMPARE(combo->lineEdit()->text(), shown);
    }

    // New entries are offered as soon as the list holds them.
    void completionFollowsTheEntries() {
        // The offer model is fetched once, before the entries change. Reading it again after
        // setDropDownState checks that the same model follows the new entries, in list order:
        // Rouen, then Roubaix.
        QWidget parent;
        QComboBox *combo = makeDropDown(u"cbX"_qs, 20, &parent);
        setDropDownState(combo, {"Caen", "Rouen"}, 0);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        combo->setFocus();
        const QAbstractItemModel *offers = combo->lineEdit()->completer()->model();
        combo->lineEdit()->clear();
        typeText(combo->lineEdit(), u"rou"_qs);
        QCOMPARE(offers->rowCount(), 1);
        setDropDownState(combo, {"Rouen", "Roubaix", "Caen"}, 0);
        combo->lineEdit()->clear();
        typeText(combo->lineEdit(), u"rou"_qs);
        QCOMPARE(offers->rowCount(), 2);
        QCOMPARE(offers->index(1, 0).data().toString(), u"Roubaix"_qs);
    }

    void viewButtonBar() {
        QWidget parent;
        // The design gives the bar size, the three view button rectangles, the right panel's name,
        // colours, rectangles and a flag, and finally the search button rectangle, which the
        // geometry checks below compare against.
        const ViewBarDesign design = {
            QSize(697, 30),    {{2, 2, 180, 26}, {184, 2, 130, 26}, {316, 2, 130, 26}},
            u"pnRight"_qs,     QColor(128, 0, 0),
            {497, 0, 200, 30}, {10, 2, 180, 26},
            QColor(),          true,
            {452, 2, 40, 26}};
        ViewButtonBar bar(u"bar"_qs, design, {u"b1"_qs, u"b2"_qs, u"b3"_qs},
                          {u"Noms"_qs, u"Classes"_qs, u"Communes"_qs}, u"find"_qs, u"go"_qs,
                          u"Aller"_qs, &parent);
        bar.resize(697, 30);
        parent.show();
        QCOMPARE(bar.viewButton(1)->objectName(), u"b2"_qs);
        QCOMPARE(bar.viewButton(1)->text(), u"Classes"_qs);
        QCOMPARE(bar.viewButton(2)->geometry(), QRect(316, 2, 130, 26));
        QVERIFY(bar.viewButton(0)->font().bold());
        QCOMPARE(bar.viewButton(0)->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
        QCOMPARE(bar.accessButton()->text(), u"Aller"_qs);
        QCOMPARE(bar.accessButton()->focusPolicy(), Qt::TabFocus);
        QWidget *panel = bar.findChild<QWidget *>("pnRight");
        QVERIFY(panel);
        // Widening the bar by 200 moves the panel from x 497 to 697.
        bar.resize(897, 30);
        // The access panel keeps to the right edge, the view buttons to the left.
        QCOMPARE(panel->geometry(), QRect(697, 0, 200, 30));
        QCOMPARE(bar.viewButton(0)->geometry(), QRect(2, 2, 180, 26));
        // The search button keeps its place after the view buttons, named
        // "Rechercher" with its caption or without it (in its hint).
        QCOMPARE(bar.searchButton()->objectName(), u"find"_qs);
        QCOMPARE(bar.searchButton()->geometry(), QRect(452, 2, 40, 26));
        QCOMPARE(bar.searchButton()->text(), QString());
        QCOMPARE(bar.searchButton()->accessibleName(), u"Rechercher"_qs);
        QVERIFY(bar.searchButton()->toolTip().contains(u"Ctrl+F"_qs));
        QVERIFY(!bar.searchButton()->icon().isNull());
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot. The moc include
// supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestUi)
#include "tst_ui.moc"
