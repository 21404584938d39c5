/*
 * Drives the two class screens as real widgets, built over an IndexData made with the real
 * parsers: ClassesHeader, which asks for pages, and ClassesPlateFilter, which hands plate rows to
 * a grid callback. Choices are made the way a user makes them, by setting the index and then
 * emitting activated. The tests check the combo contents, the count label, the page file and URL
 * passed to the header's callback, and the key, line and plates the filter settles on.
 * takeFirstState() has to run before any choice. m_pages is the only state shared between tests,
 * and init() clears it.
 */
#include "browse/classes_header.h"
#include "browse/plate_filters.h"
#include "index/index_parsers.h"
#include "tests/support/combo_entries.h"
#include "tests/support/find_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace orvanel;
using orvanel::testing::entries;
using orvanel::testing::widget;

namespace {

// A list of a header or filter, by name.
QComboBox *list(const QObject &panel, const char *name) {
    return widget<QComboBox>(&panel, name);
}

// The base ends with a slash and carries credentials; kPages is where every page URL from the
// header must point.
const QString kBase = QStringLiteral("http://zazoreve:pw@127.0.0.1:1/");
const QString kPages = kBase + QStringLiteral("integral/quorvel/cl3/");

// The classes index as the load builds it from aL1 lines (fields split on
// "¤") and aL2 links; name entry n has plate "P<n>", name "N<n>", complement
// "H<n>".
IndexData classesIndex(const QStringList &lines, const QStringList &links = {}, int names = 10) {
    // The names are filled before the links are parsed, so links can refer to entries 1 up to
    // names.
    IndexData d;
    for (int n = 1; n <= names; ++n) {
        d.tsN3 << QStringLiteral("P%1").arg(n);
        d.tsN4 << QStringLiteral("N%1").arg(n);
        d.tsN5 << QStringLiteral("H%1").arg(n);
    }
    d.TabL01 = lines;
    parseClassEntries(d);
    d.TabL02 = links;
    parseClassLinks(d);
    return d;
}

// What the user does: pick an entry from the list.
void choose(QComboBox *combo, const QString &entry) {
    // Looks the entry up by its text, and the QVERIFY2 message names the entry when it is missing.
    const int i = entries(combo).indexOf(entry);
    QVERIFY2(i >= 0, qPrintable(entry));
    combo->setCurrentIndex(i);
    // setCurrentIndex() alone never emits activated, since Qt emits that signal only for user
    // interaction; the handlers listen to it, so it is emitted by hand.
    emit combo->activated(i);
}

// A list as "entry|entry;selected;enabled", for compact tables.
QString shape(const QComboBox *combo) {
    // For example, "c1|c2;1;on" is a list of two entries with the second selected; an empty
    // disabled list reads ";-1;off".
    return entries(combo).join(u'|') + u';' + QString::number(combo->currentIndex()) + u';' +
           (combo->isEnabled() ? u"on"_qs : u"off"_qs);
}

// Each row: a class path of the fixture below.
const QStringList kLines = {
    u"A¤s1¤¤¤¤"_qs,   u"A¤s2¤¤¤¤"_qs,  u"A¤S1¤¤¤¤"_qs,     u"B¤b¤c1¤x¤¤"_qs,
    u"B¤b¤c2¤y¤¤"_qs, u"C¤¤¤¤¤"_qs,    u"E¤e¤f¤g¤h¤i1"_qs, u"E¤e¤f¤g¤h¤i2"_qs,
    u"F¤b¤z¤1¤¤"_qs,  u"F¤a¤y¤2¤¤"_qs, u"G¤g¤¤¤¤"_qs,      u"G¤h¤k¤¤¤"_qs,
};

} // namespace

class TestClassesView : public QObject {
    Q_OBJECT

    struct Shown {
        QString file, url;
    };
    // Each call to the header's page callback is recorded in order, so a test can count requests
    // and read the last file and URL.
    QList<Shown> m_pages;

private slots:
    // Runs before every test function, so one test's pages never reach the next.
    void init() { m_pages.clear(); }

    void firstPageIsTheFirstEntries() {
        const IndexData d = classesIndex(kLines);
        ClassesHeader header(kBase, [this](const QString &f, const QString &u) {
            m_pages.append({f, u});
        });
        header.takeFirstState(d);
        // takeFirstState() fills the lists without asking for a page, and leaves the count label
        // with no number.
        QVERIFY(m_pages.isEmpty()); // no page before "Classements"
        QCOMPARE(widget<QLabel>(&header, "xlbL04")->text(), u"sous-classe(s)"_qs);
        header.L1_Affichage();
        QCOMPARE(m_pages.size(), 1);
        // The first entries give the same code as in the rules test, and the URL is kPages
        // followed by that file name.
        QCOMPARE(m_pages[0].file, u"010000101010101.html"_qs);
        QCOMPARE(m_pages[0].url, kPages + "010000101010101.html");
    }

    // The user picks one entry after another; the lists, the count and the
    // page afterwards.
    void choices_data() {
        QTest::addColumn<QStringList>("picks"); // "list=entry"
        QTest::addColumn<QStringList>("lists"); // shape of cbL12 ... cbL16
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("file");
        // A is the first class, which gives "01"; everything below stays at its first entry.
        QTest::newRow("case-only duplicate subclasses")
            << QStringList{"cbL11=A"}
            << QStringList{"s1|s2;0;on", ";-1;off", ";-1;off", ";-1;off", ";-1;off"}
            << "2 sous-classe(s)"
            << "010000101010101.html";
        QTest::newRow("champ list and sort key 1 of the first champ")
            << QStringList{"cbL11=B"}
            << QStringList{"b;0;on", "c1|c2;0;on", "x;0;on", ";-1;off", ";-1;off"}
            << "1 sous-classe(s)"
            << "020000101010101.html";
        // B is the second class ("02"), and c2 at index 1 puts "02" in the champ slot.
        QTest::newRow("champ change refills sort key 1")
            << QStringList{"cbL11=B", "cbL13=c2"}
            << QStringList{"b;0;on", "c1|c2;1;on", "y;0;on", ";-1;off", ";-1;off"}
            << "1 sous-classe(s)"
            << "020000102010101.html";
        QTest::newRow("empty subclass is an entry and is counted")
            << QStringList{"cbL11=C"}
            << QStringList{";0;on", ";-1;off", ";-1;off", ";-1;off", ";-1;off"}
            << "1 sous-classe(s)"
            << "030000101010101.html";
        // E is the fourth class ("04"), and i2 at index 1 sets the last slot to "02"; the enabled
        // sort keys at index 0 each add "01".
        QTest::newRow("sort key 3 changes no list")
            << QStringList{"cbL11=E", "cbL16=i2"}
            << QStringList{"e;0;on", "f;0;on", "g;0;on", "h;0;on", "i1|i2;1;on"}
            << "1 sous-classe(s)"
            << "040000101010102.html";
        // Row "F¤b¤z¤1" is walked while "b" stands first, "F¤a¤y¤2" once "a"
        // does: both go all the way down.
        QTest::newRow("rows out of order, first entry when walked")
            << QStringList{"cbL11=F"}
            << QStringList{"a|b;0;on", "y|z;0;on", "1|2;0;on", ";-1;off", ";-1;off"}
            << "2 sous-classe(s)"
            << "050000101010101.html";
        // Going back from h to g disables the lists below again, and only the last of the three
        // pages is checked.
        QTest::newRow("subclass without champ disables the lower lists")
            << QStringList{"cbL11=G", "cbL12=h", "cbL12=g"}
            << QStringList{"g|h;0;on", ";-1;off", ";-1;off", ";-1;off", ";-1;off"}
            << "2 sous-classe(s)"
            << "060000101010101.html";
        // G is the sixth class ("06"), h puts "00002" in the subclass slot, and k adds "01".
        QTest::newRow("subclass with champ")
            << QStringList{"cbL11=G", "cbL12=h"}
            << QStringList{"g|h;1;on", "k;0;on", ";-1;off", ";-1;off", ";-1;off"}
            << "2 sous-classe(s)"
            << "060000201010101.html";
    }
    void choices() {
        QFETCH(QStringList, picks);
        QFETCH(QStringList, lists);
        QFETCH(QString, count);
        QFETCH(QString, file);
        const IndexData d = classesIndex(kLines);
        ClassesHeader header(kBase, [this](const QString &f, const QString &u) {
            m_pages.append({f, u});
        });
        header.takeFirstState(d);
        for (const QString &pick : picks) {
            const QStringList parts = pick.split(u'=');
            choose(header.findChild<QComboBox *>(parts[0]), parts[1]);
        }
        // Each pick asks for exactly one page.
        QCOMPARE(m_pages.size(), picks.size());
        const QComboBox *lower[] = {list(header, "cbL12"), list(header, "cbL13"),
                                    list(header, "cbL14"), list(header, "cbL15"),
                                    list(header, "cbL16")};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(shape(lower[i]), lists[i]);
        QCOMPARE(widget<QLabel>(&header, "xlbL04")->text(), count);
        QCOMPARE(m_pages.last().file, file);
        QCOMPARE(m_pages.last().url, kPages + file);
        // An emptied lower list shows no stale text.
        for (const QComboBox *combo : lower) {
            if (combo->count() == 0 && combo != list(header, "cbL12"))
                QCOMPARE(combo->currentText(), QString());
        }
    }

    void emptyIndex() {
        const IndexData d = classesIndex({});
        ClassesHeader header(kBase, [this](const QString &f, const QString &u) {
            m_pages.append({f, u});
        });
        header.takeFirstState(d);
        header.L1_Affichage();
        QCOMPARE(m_pages.last().file, u"000000001010101.html"_qs);
        // Calling the class handler directly on an empty index sets the count to 0 and asks for
        // the same all-empty page again.
        header.cbL11change();
        QCOMPARE(widget<QLabel>(&header, "xlbL04")->text(), u"0 sous-classe(s)"_qs);
        QCOMPARE(m_pages.last().file, u"000000001010101.html"_qs);
    }

    // Typed text in a class list runs the handler as a choice would.
    void typedClass() {
        const IndexData d = classesIndex(kLines);
        ClassesHeader header(kBase, [this](const QString &f, const QString &u) {
            m_pages.append({f, u});
        });
        header.takeFirstState(d);
        header.show();
        list(header, "cbL11")->setFocus();
        // Selecting all the text first makes the typed characters replace it.
        list(header, "cbL11")->lineEdit()->selectAll();
        QTest::keyClicks(list(header, "cbL11"), u"b"_qs);
        QTest::keyClick(list(header, "cbL11"), Qt::Key_Return);
        // A lower-case "b" followed by Return lands on index 1, the "B" class, and runs the class
        // handler just as a pick would.
        QCOMPARE(list(header, "cbL11")->currentIndex(), 1);
        QCOMPARE(shape(list(header, "cbL13")), u"c1|c2;0;on"_qs);
        QCOMPARE(m_pages.size(), 1);
        QCOMPARE(m_pages.last().file, u"020000101010101.html"_qs);
        list(header, "cbL13")->setFocus();
        list(header, "cbL13")->lineEdit()->selectAll();
        // "c3" is not an entry, so cbL13 stays on c1 and no page is asked for.
        QTest::keyClicks(list(header, "cbL13"), u"c3"_qs);
        QTest::keyClick(list(header, "cbL13"), Qt::Key_Return);
        QCOMPARE(list(header, "cbL13")->currentText(), u"c1"_qs);
        QCOMPARE(m_pages.size(), 1);
    }

    void layout() {
        // Built without a page callback, since only geometry, styling and focus are checked.
        ClassesHeader header;
        header.resize(695, 115);
        header.show(); // the anchors place the children once shown
        QCOMPARE(header.palette().color(QPalette::Window), QColor(0, 130, 0));
        const struct {
            const char *name;
            QRect rect;
        } lists[] = {{"cbL11", {110, 25, 380, 22}}, {"cbL12", {110, 55, 380, 22}},
                     {"cbL13", {110, 85, 90, 22}},  {"cbL14", {255, 85, 90, 22}},
                     {"cbL15", {400, 85, 90, 22}},  {"cbL16", {545, 85, 90, 22}}};
        for (const auto &l : lists) {
            auto *combo = header.findChild<QComboBox *>(l.name);
            QCOMPARE(combo->geometry(), l.rect);
            QCOMPARE(combo->maxVisibleItems(), 20);
            QVERIFY(combo->isEditable());
        }
        // Captions end just before their lists, the count starts at 501.
        const struct {
            const char *name;
            int right, top;
        } labels[] = {{"xlbL01", 107, 30}, {"xlbL02", 107, 60}, {"xlbL03", 107, 90},
                      {"xlbL05", 248, 90}, {"xlbL06", 392, 90}, {"xlbL07", 536, 90}};
        for (const auto &l : labels) {
            auto *label = header.findChild<QLabel *>(l.name);
            // QRect::right() is left plus width minus one, so one is added to get the edge where
            // the caption ends.
            QCOMPARE(label->geometry().right() + 1, l.right);
            QCOMPARE(label->y(), l.top);
            QVERIFY(label->alignment() & Qt::AlignRight);
        }
        QCOMPARE(widget<QLabel>(&header, "xlbL04")->geometry().topLeft(), QPoint(501, 60));
        QCOMPARE(header.findChild<QLabel *>("xlbLtitre")->geometry().topLeft(), QPoint(10, 4));
        QVERIFY(header.findChild<QLabel *>("xlbLtitre")->font().bold());
        // Tab order: champ, subclass, class, sort keys 1 to 3.
        QWidget *w = list(header, "cbL13");
        QList<QWidget *> order;
        // Walks the focus chain from cbL13, skipping every widget that is not a combo box, until
        // six combos have been collected.
        for (int i = 0; i < 6; ++i) {
            order << w;
            w = w->nextInFocusChain();
            while (!qobject_cast<QComboBox *>(w))
                w = w->nextInFocusChain();
        }
        QCOMPARE(order, (QList<QWidget *>{list(header, "cbL13"), list(header, "cbL12"),
                                          list(header, "cbL11"), list(header, "cbL14"),
                                          list(header, "cbL15"), list(header, "cbL16")}));
    }

    // The plate screen's filter: key, line, plates and the grid call.
    void plateFilter_data() {
        // rnag is the 1-based line of the key in lines, and plates are the P<n> values that the
        // links of that line point to.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QString>("larub");
        QTest::addColumn<int>("rnag");
        QTest::addColumn<QStringList>("plates");
        const QStringList abcd = {u"A¤b¤c¤¤¤"_qs, u"A¤b¤d¤x¤¤"_qs};
        const QStringList abcdLinks = {u"1¤5"_qs, u"1¤9"_qs, u"2¤7"_qs};
        QTest::newRow("class A: first champ, line 1")
            << abcd << abcdLinks << QStringList{"cbL21=A"} << u"A¤b¤c¤¤¤"_qs << 1
            << QStringList{"P5", "P9"};
        QTest::newRow("champ d: sort key x, line 2")
            << abcd << abcdLinks << QStringList{"cbL21=A", "cbL23=d"} << u"A¤b¤d¤x¤¤"_qs << 2
            << QStringList{"P7"};
        QTest::newRow("subclass without champ")
            << QStringList{u"A¤b¤¤¤¤"_qs} << QStringList{u"1¤3"_qs} << QStringList{"cbL22=b"}
            << u"A¤b¤¤¤¤"_qs << 1 << QStringList{"P3"};
        QTest::newRow("first of two equal lines")
            << QStringList{u"A¤b¤¤¤¤"_qs, u"A¤b¤¤¤¤"_qs} << QStringList{u"1¤2"_qs, u"2¤3"_qs}
            << QStringList{"cbL21=A"} << u"A¤b¤¤¤¤"_qs << 1 << QStringList{"P2"};
        QTest::newRow("pair after a greater line never reached")
            << QStringList{u"A¤b¤¤¤¤"_qs} << QStringList{u"1¤2"_qs, u"2¤3"_qs, u"1¤4"_qs}
            << QStringList{"cbL21=A"} << u"A¤b¤¤¤¤"_qs << 1 << QStringList{"P2"};
        QTest::newRow("01 is line 1")
            << QStringList{u"A¤b¤¤¤¤"_qs} << QStringList{u"01¤5"_qs, u"1¤6"_qs}
            << QStringList{"cbL21=A"} << u"A¤b¤¤¤¤"_qs << 1 << QStringList{"P5", "P6"};
        QTest::newRow("name entry outside the index skipped")
            << QStringList{u"A¤b¤¤¤¤"_qs} << QStringList{u"1¤11"_qs, u"1¤x"_qs, u"1¤4"_qs}
            << QStringList{"cbL21=A"} << u"A¤b¤¤¤¤"_qs << 1 << QStringList{"P4"};
        QTest::newRow("sort key 3 rebuilds the key only")
            << QStringList{u"A¤b¤c¤d¤e¤f1"_qs, u"A¤b¤c¤d¤e¤f2"_qs}
            << QStringList{u"1¤1"_qs, u"2¤2"_qs} << QStringList{"cbL26=f2"} << u"A¤b¤c¤d¤e¤f2"_qs
            << 2 << QStringList{"P2"};
    }
    void plateFilter() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, links);
        QFETCH(QStringList, picks);
        QFETCH(QString, larub);
        QFETCH(int, rnag);
        QFETCH(QStringList, plates);
        const IndexData d = classesIndex(lines, links);
        QList<PlateRows> shown;
        ClassesPlateFilter *filterPtr = nullptr;
        QStringList champWhenShown;
        // Each grid call must request page 1. It also snapshots cbL23's entries through filterPtr,
        // which is set before takeFirstState() and before any choice can trigger the callback.
        ClassesPlateFilter filter([&](const PlateRows &rows, int page) {
            QCOMPARE(page, 1);
            shown.append(rows);
            champWhenShown = entries(list(*filterPtr, "cbL23"));
        });
        filterPtr = &filter;
        filter.takeFirstState(d);
        for (const QString &pick : picks) {
            const QStringList parts = pick.split(u'=');
            choose(filter.findChild<QComboBox *>(parts[0]), parts[1]);
        }
        QCOMPARE(filter.larub(), larub);
        // The key and line are also exposed as Qt properties, and these must agree with the
        // accessors.
        QCOMPARE(filter.property("larub").toString(), larub);
        QCOMPARE(filter.rnag(), rnag);
        QCOMPARE(filter.property("rnag").toInt(), rnag);
        QCOMPARE(filter.tsXL.imag, plates);
        QCOMPARE(filter.tsXL.noms.size(), plates.size());
        QCOMPARE(filter.tsXL.hint.size(), plates.size());
        if (!plates.isEmpty()) {
            QCOMPARE(filter.tsXL.noms[0], u"N"_qs + plates[0].mid(1));
            QCOMPARE(filter.tsXL.hint[0], u"H"_qs + plates[0].mid(1));
        }
        // Each pick triggers exactly one grid call.
        QCOMPARE(shown.size(), picks.size());
        QCOMPARE(shown.last().imag, plates);
        // The lists were refilled before the grid was asked for.
        QCOMPARE(champWhenShown, entries(list(filter, "cbL23")));
    }

    void plateFilterKeyWithoutCase() {
        IndexData d = classesIndex({u"a¤B¤¤¤¤"_qs}, {u"1¤8"_qs});
        // The lists come from the parsed lower-case line, while the search runs over TabL01; the
        // line is still found because the search ignores case.
        d.TabL01 = QStringList{u"A¤b¤¤¤¤"_qs}; // the line as the server wrote it
        ClassesPlateFilter filter{ShowPlates()};
        filter.takeFirstState(d);
        choose(list(filter, "cbL21"), u"a"_qs);
        QCOMPARE(filter.larub(), u"a¤B¤¤¤¤"_qs);
        QCOMPARE(filter.rnag(), 1);
        QCOMPARE(filter.tsXL.imag, QStringList{"P8"});
    }

    void plateFilterEmptyIndexAndNoLine() {
        ClassesPlateFilter filter{ShowPlates()};
        IndexData d = classesIndex({});
        // Plates passed in with the index must not survive a choice for which no line is found.
        d.tsXL.append("P1", "N1", "H1"); // plates of a previous path
        filter.takeFirstState(d);
        filter.cbL21change();
        QCOMPARE(filter.larub(), u"¤¤¤¤¤"_qs);
        QCOMPARE(filter.rnag(), 0);
        QVERIFY(filter.tsXL.isEmpty());
        QVERIFY(filter.tsXL.noms.isEmpty());
        QVERIFY(!list(filter, "cbL23")->isEnabled());
    }

    // The selection screen's lists and the plate screen's are apart.
    void screensKeepTheirOwnLists() {
        const IndexData d = classesIndex(kLines);
        ClassesHeader header;
        ClassesPlateFilter filter{ShowPlates()};
        header.takeFirstState(d);
        filter.takeFirstState(d);
        choose(list(filter, "cbL21"), u"B"_qs);
        QCOMPARE(list(header, "cbL11")->currentIndex(), 0);
        QCOMPARE(shape(list(header, "cbL12")), u"s1|s2;0;on"_qs);
        choose(list(header, "cbL11"), u"E"_qs);
        QCOMPARE(shape(list(filter, "cbL23")), u"c1|c2;0;on"_qs);
    }
};

// The tests build widgets, so a full QApplication is needed.
QTEST_MAIN(TestClassesView)
#include "tst_classes_view.moc"
