// The plate screen through the real window: the names grid, the detail
// panel, the names plate selection, the keyboard and the viewer, against the
// in-process server with JPEGs of chosen widths.
#include "app/main_window.h"
#include "app/plate_screen.h"
#include "bench/plates/one_by_one_fetch.h"
#include "browse/plate_filters.h"
#include "browse/view_texts.h"
#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "plates/plate_showcase.h"
#include "plates/plate_viewer.h"
#include "tests/app/app_fixture.h"
#include "tests/support/combo_entries.h"
#include "tests/support/find_widget.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/jpeg_fixture.h"
#include "ui/drop_down.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace orvanel;
using namespace orvanel::testing;

namespace {

// Names 0-99: 1 in a register that does not exist (Z99), 0 and 2-29 in A01,
// 30-44 in A02, 45-49 in A03 (the three of Bretagne), 50-99 in B04; Alsace's
// C05 has none.
QString registerOf(int i) {
    if (i == 1)
        return QStringLiteral("Z99");
    if (i < 30)
        return QStringLiteral("A01");
    if (i < 45)
        return QStringLiteral("A02");
    if (i < 50)
        return QStringLiteral("A03");
    return QStringLiteral("B04");
}
// A code is the register followed by the index padded to ten digits, e.g. 24 gives A010000000024.
// Its first three characters name the image directory.
QString codeOf(int i) {
    return registerOf(i) + QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
}
QString nameOf(int i) {
    return QStringLiteral("Nom %1").arg(i);
}
// Even names get a complement and odd ones none: complementOf(2) is "qualité 2", complementOf(3)
// is empty.
QString complementOf(int i) {
    return i % 2 ? QString() : QStringLiteral("qualité %1").arg(i);
}
// An unknown register, such as Z99, gives an empty label.
QString labelOf(const QString &reg) {
    static const QHash<QString, QString> labels = {{"A01", "Registre de Rennes"},
                                                   {"A02", "Registre de Vannes"},
                                                   {"A03", "Registre de Brest"},
                                                   {"B04", "Registre de Rouen"}};
    return labels.value(reg);
}
// The hint is the name, then its complement when there is one, with the register label in front
// when it is known. hintOf(2) is "Registre de Rennes, Nom 2, qualité 2", hintOf(1) just "Nom 1".
QString hintOf(int i) {
    QString h = nameOf(i);
    if (!complementOf(i).isEmpty())
        h += ", " + complementOf(i);
    const QString label = labelOf(registerOf(i));
    return label.isEmpty() ? h : label + ", " + h;
}
// Names 3 and 30 get 200-wide thumbnails that span two cells. The others are 100 wide and 120 to
// 124 high, e.g. thumbSize(4) is 100 x 124.
QSize thumbSize(int i) {
    return i == 3 || i == 26 + 4 ? QSize(200, 130) : QSize(100, 120 + i % 5);
}
// Full-size widths differ for each name, so a picture's size tells which plate is shown:
// fullSize(26) is 326 x 180.
QSize fullSize(int i) {
    return QSize(300 + i, 180);
}

const QString kThumbs = QStringLiteral("/integral/quorvel/jpgmod/");
// Encoded on each call; concurrentBuildMatchesOneByOne uses it to put a page's thumbnails back
// after removing them.
QByteArray thumbnailBody(int i) {
    return test::encodeJpeg(test::platePicture(thumbSize(i).width(), thumbSize(i).height()));
}
const QString kFull = QStringLiteral("/integral/quorvel/jpgorig/");

// Adds to the fixture site three regions, five registers and 100 names. Each name gets a thumbnail
// and, except 9 and 50, a full-size JPEG, both under its register's directory.
void fillPlateSite(TestServer &server) {
    fillFixtureSite(server);
    const QString dir = QStringLiteral("/integral/quorvel/");
    server.setFile(dir + "aN1.txt", scrambledFile({"R01Bretagne", "R02Normandie", "R03Alsace"}));
    server.setFile(dir + "aN2.txt",
                   scrambledFile({"R01A01Registre de Rennes", "R01A02Registre de Vannes",
                                  "R01A03Registre de Brest", "R02B04Registre de Rouen",
                                  "R03C05Registre de Colmar"}));
    QStringList names;
    for (int i = 0; i < 100; ++i) {
        // Each names line is 001, the code, the name, a ¤ separator and the complement, which may
        // be empty.
        names << "001" + codeOf(i) + nameOf(i) + "¤" + complementOf(i);
        const QString c = codeOf(i);
        const QString thumb = kThumbs + c.left(3) + "/" + c + ".jpg";
        const QString full = kFull + c.left(3) + "/" + c + ".jpg";
        if (i == 5) // a body without image: an empty control, no failure
            server.setFile(thumb, QByteArray(), 200, "image/jpeg");
        else if (i == 7) // a JPEG start followed by nothing decodable
            server.setFile(thumb, QByteArray("\xFF\xD8\xFF\xE0garbage-not-a-picture", 26), 200,
                           "image/jpeg");
        else
            server.setFile(thumb, thumbnailBody(i), 200, "image/jpeg");
        if (i != 9 && i != 50) // 9 and 50: the server's error page
            server.setFile(
                full,
                test::encodeJpeg(test::platePicture(fullSize(i).width(), fullSize(i).height())),
                200, "image/jpeg");
    }
    server.setFile(dir + "aN3.txt", scrambledFile(names));
}

QString thumbPathOf(int i) {
    return kThumbs + codeOf(i).left(3) + "/" + codeOf(i) + ".jpg";
}

// Counts every thumbnail request, repeats included, so the opening test can see that none was
// asked twice.
int thumbnailRequests(const QStringList &log) {
    return int(std::count_if(log.begin(), log.end(),
                             [](const QString &p) { return p.startsWith(kThumbs); }));
}

} // namespace

// Slots run in order against one started window and share its state: each test starts from the
// page, region and detail the previous one left.
class TestPlateScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    // The window sits in a host at its designed size (1204 x 661, a grid of
    // 1204 pixels, as in the worked example), below the minimum a top-level
    // window keeps.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<TFWEB> m_window;
    PlateScreen *screen() const { return m_window->plateScreen(); }
    // Widgets are found by object name under the plate screen, following the screen's own naming.
    PlateGrid *grid() const { return widget<PlateGrid>(screen(), "scbOUVE"); }
    PlateDetail *detail() const { return widget<PlateDetail>(screen(), "pnDescr"); }
    NamesPlateFilter *names() const { return widget<NamesPlateFilter>(screen(), "tsh2N"); }
    PlateShowcase *showcase() const {
        return screen()->findChild<PlateShowcase *>("plateShowcase");
    }
    QComboBox *combo(const char *name) const { return widget<QComboBox>(screen(), name); }
    // The next page's prefetch, started by the last names build, is over.
    void settle() const { QTRY_VERIFY(!screen()->images()->isPrefetching()); }
    QAbstractButton *button(const char *name) const {
        return widget<QAbstractButton>(screen(), name);
    }
    // Thumbnails are named tbi plus their cell index, which differs from their tag once a wide
    // thumbnail takes two cells: tbi5 holds tag 4.
    Thumbnail *thumb(const char *name) const {
        auto *t = grid()->content()->findChild<Thumbnail *>(QLatin1String(name));
        if (!t)
            qFatal("no thumbnail %s", name);
        return t;
    }
    // Finds a thumbnail by tag, whatever cell it sits in. qFatal does not return, so nothing
    // follows the loop.
    Thumbnail *thumbOfTag(int tag) const {
        for (Thumbnail *t : grid()->thumbnails())
            if (t->tag() == tag)
                return t;
        qFatal("no thumbnail of tag %d", tag);
    }
    // setCurrentIndex emits no activated signal, so the filter's handler is called directly, as a
    // user's choice would run it.
    void choose(QComboBox *combo, int index, void (NamesPlateFilter::*handler)()) {
        combo->setCurrentIndex(index);
        (names()->*handler)();
    }

private slots:
    // The window is a child of m_host and is placed at 1204 x 661 after start(), so the grid width
    // matches the worked example. Showing the host shows the window.
    void initTestCase() {
        m_server = std::make_unique<TestServer>();
        fillPlateSite(*m_server);
        m_host = std::make_unique<QWidget>();
        m_host->resize(1204, 661);
        m_window = std::make_unique<TFWEB>(
            ContentBases::forHost(m_server->hostPort(), kFixturePassword), m_host.get());
        m_window->start();
        m_window->setGeometry(0, 0, 1204, 661);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    }
    void cleanupTestCase() {
        // The window goes before the server it fetches from.
        m_window.reset();
        m_server.reset();
    }

    void openingThePlateScreen() {
        // The log is cleared so that only what opening the plate screen asks is counted.
        m_server->clearLog();
        m_window->xbtAcc2();
        QVERIFY(m_window->bPage2());
        QCOMPARE(grid()->width(), 1204);
        QCOMPARE(combo("cbN21")->currentText(), QString::fromUtf16(texts::kAllRegions));
        QCOMPARE(entries(combo("cbN22")),
                 QStringList({"Tous les registres", "Registre de Rennes", "Registre de Vannes",
                              "Registre de Brest", "Registre de Rouen", "Registre de Colmar"}));
        QCOMPARE(combo("cbN23")->count(), 100);
        QCOMPARE(combo("cbN23")->currentIndex(), 0);
        QCOMPARE(names()->decompNoms(), 1);
        QVERIFY(!button("bt2Prec")->isEnabled());
        QVERIFY(button("bt2Suiv")->isEnabled());
        QCOMPARE(grid()->lgu(), 1069);
        // With 8 columns and 3 lines, a page holds 24 thumbnails.
        QCOMPARE(grid()->nCol(), 8);
        QCOMPARE(grid()->nLig(), 3);
        QCOMPARE(int(grid()->thumbnails().size()), 24);
        // One wide thumbnail on the page: 25 cells used, four rows.
        QCOMPARE(grid()->content()->height(), 570);
        // The grid is enabled again and no wait cursor is left, so the build ended.
        QVERIFY(grid()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // The page's thumbnails, then the first plate's full-size image; then,
        // in the background, the next page's, each once.
        settle();
        const QStringList log = m_server->requestLog();
        // 48 is 24 thumbnails for page 1 plus 24 for page 2 from the prefetch; the loop below
        // shows that no path was asked twice.
        QCOMPARE(thumbnailRequests(log), 48);
        for (int i = 0; i < 48; ++i)
            QCOMPARE(log.count(thumbPathOf(i)), 1);
        // Name 24's full-size image, page 2's first plate, is asked as well as name 0's.
        QVERIFY(log.contains(kFull + "A01/" + codeOf(24) + ".jpg"));
        QVERIFY(log.contains(kFull + "A01/" + codeOf(0) + ".jpg"));
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(0));
        // The detail's two images keep their own sizes: 100 x 120 and 300 x 180 for name 0.
        QCOMPARE(widget<PlateImage>(detail(), "imminiat")->pictureSize(), thumbSize(0));
        QCOMPARE(widget<PlateImage>(detail(), "imlivre")->pictureSize(), fullSize(0));
    }

    // Each row names a cell, its plate's tag, where the cell sits, its hint and whether a picture
    // was decoded. Cells sit 120 pixels apart across and 140 down, starting at (5, 5).
    void cells_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("picture");
        QTest::newRow("first") << "tbi0" << 0 << QRect(QPoint(5, 5), thumbSize(0)) << hintOf(0)
                               << true;
        // Its register does not exist: hint without label, the build goes on.
        QTest::newRow("unknown register")
            << "tbi1" << 1 << QRect(QPoint(125, 5), thumbSize(1)) << "Nom 1" << true;
        QTest::newRow("after it") << "tbi2" << 2 << QRect(QPoint(245, 5), thumbSize(2)) << hintOf(2)
                                  << true;
        // Name 3's 200-wide thumbnail covers cells 3 and 4, so name 4 lands in cell 5 at x = 5 + 5
        // × 120 = 605.
        QTest::newRow("wide") << "tbi3" << 3 << QRect(365, 5, 200, 130) << hintOf(3) << true;
        QTest::newRow("after the wide one, cell 5")
            << "tbi5" << 4 << QRect(QPoint(605, 5), thumbSize(4)) << hintOf(4) << true;
        // Names 5 and 7 have no decodable picture and show an empty 110 x 130 cell. Name 7 sits at
        // the start of the second row, cell 8.
        QTest::newRow("no image") << "tbi6" << 5 << QRect(725, 5, 110, 130) << hintOf(5) << false;
        QTest::newRow("undecodable, next row")
            << "tbi8" << 7 << QRect(5, 145, 110, 130) << hintOf(7) << false;
        // The 24th plate lands in cell 24, the first of the fourth row, at y = 5 + 3 × 140 = 425.
        QTest::newRow("last of the page, fourth row")
            << "tbi24" << 23 << QRect(QPoint(5, 425), thumbSize(23)) << hintOf(23) << true;
    }
    void cells() {
        QFETCH(QString, name);
        QFETCH(int, tag);
        Thumbnail *t = thumb(name.toLatin1().constData());
        QCOMPARE(t->tag(), tag);
        QTEST(t->geometry(), "rect");
        QTEST(t->toolTip(), "hint");
        QTEST(t->accessibleName(), "hint");
        QTEST(t->hasPicture(), "picture");
        QVERIFY(t->isVisible());
    }

    void emptyThumbnailOpensTheDetail() {
        // Settled first, so the background prefetch does not add requests to the cleared log.
        settle();
        m_server->clearLog();
        const QStringList seen =
            test::messagesDuring([&] { QTest::mouseClick(thumb("tbi6"), Qt::LeftButton); });
        // No message box appears for an empty body.
        QVERIFY(seen.isEmpty());
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(5));
        QCOMPARE(widget<PlateImage>(detail(), "imminiat")->pictureSize(),
                 QSize(0, 0)); // delivered no image
        QCOMPARE(widget<PlateImage>(detail(), "imlivre")->pictureSize(), fullSize(5));
        // The empty body was not kept, so it is asked again, then the
        // full-size image (the web panes' pages apart).
        const QString c = codeOf(5);
        QStringList images = m_server->requestLog();
        // Only image requests are kept, so the web panes' page loads do not disturb the exact
        // list.
        images.removeIf(
            [](const QString &p) { return !p.startsWith(kThumbs) && !p.startsWith(kFull); });
        QCOMPARE(images, QStringList({kThumbs + "A01/" + c + ".jpg", kFull + "A01/" + c + ".jpg"}));
    }

    void unknownRegisterDetail() {
        // Name 1's register is unknown: the detail shows the hint without a label and still loads
        // the full-size image.
        QTest::mouseClick(thumb("tbi1"), Qt::LeftButton);
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(),
                 QStringLiteral("Nom 1"));
        QCOMPARE(widget<PlateImage>(detail(), "imlivre")->pictureSize(), fullSize(1));
    }

    void clickOnPageTwo() {
        settle();
        m_server->clearLog();
        QTest::mouseClick(button("bt2Suiv"), Qt::LeftButton);
        // Page 2 came with page 1: built from the cache, not asked again.
        const QStringList log = m_server->requestLog();
        for (int i = 24; i < 48; ++i)
            QVERIFY2(!log.contains(thumbPathOf(i)), qPrintable(thumbPathOf(i)));
        // Name 24's full-size image was fetched with page 1, so showing it as page 2's first plate
        // asks nothing more.
        QVERIFY(!log.contains(kFull + "A01/" + codeOf(24) + ".jpg"));
        QCOMPARE(names()->decompNoms(), 2);
        QVERIFY(button("bt2Prec")->isEnabled());
        QCOMPARE(grid()->thumbnails().front()->tag(), 24);
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(24));
        // Cell 2 of page 2 holds tag 26 (24 + 2), since no wide thumbnail sits before it on that
        // page.
        QTest::mouseClick(thumb("tbi2"), Qt::LeftButton);
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(26));
        QCOMPARE(widget<PlateImage>(detail(), "imminiat")->pictureSize(), thumbSize(26));
        QCOMPARE(widget<PlateImage>(detail(), "imlivre")->pictureSize(), fullSize(26));
        QTest::mouseClick(button("bt2Prec"), Qt::LeftButton);
        QCOMPARE(names()->decompNoms(), 1);
        QVERIFY(!button("bt2Prec")->isEnabled());
        // Called directly because the button is disabled on page 1.
        names()->ZN2_btPrec(); // never below page 1
        QCOMPARE(names()->decompNoms(), 1);
    }

    void fullSizeFailureAfterAClick() {
        // Name 9 has no full-size image. A click on its thumbnail reports this once, naming the
        // plate's code without the password in the text, and keeps the previous full-size picture.
        const QSize before = widget<PlateImage>(detail(), "imlivre")->pictureSize();
        QStringList titles;
        const QStringList seen = test::messagesDuring(
            [&] { QTest::mouseClick(thumbOfTag(9), Qt::LeftButton); }, &titles);
        QCOMPARE(seen.size(), 1);
        // The program's one way of telling a failure.
        QCOMPARE(titles, QStringList{"Orvanel"});
        QVERIFY2(seen[0].contains(codeOf(9)), qPrintable(seen[0]));
        QVERIFY(!seen[0].contains(kFixturePassword));
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(9));
        QCOMPARE(widget<PlateImage>(detail(), "imminiat")->pictureSize(), thumbSize(9));
        QCOMPARE(widget<PlateImage>(detail(), "imlivre")->pictureSize(), before);
    }

    void fullSizeFailureAfterANamePickIsSilent() {
        // The same missing image is reached by a pick in the list instead. No message appears, the
        // hint follows the pick, and the full-size picture stays name 0's from the click before.
        QTest::mouseClick(thumb("tbi0"), Qt::LeftButton);
        const QStringList seen = test::messagesDuring(
            [&] { choose(combo("cbN23"), 9, &NamesPlateFilter::cbN23change); });
        QVERIFY(seen.isEmpty());
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(9));
        QCOMPARE(widget<PlateImage>(detail(), "imlivre")->pictureSize(), fullSize(0));
    }

    void namePickOnPageThree() {
        // Index 50 of the all-regions list is name 50. It falls on page 3, tags 48 to 71, since 50
        // / 24 = 2 full pages come before it.
        choose(combo("cbN23"), 50, &NamesPlateFilter::cbN23change);
        QCOMPARE(names()->decompNoms(), 3);
        QCOMPARE(grid()->thumbnails().front()->tag(), 48);
        QCOMPARE(grid()->thumbnails().back()->tag(), 71);
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(50));
        QVERIFY(button("bt2Suiv")->isEnabled()); // 100 >= 96
        QVERIFY(button("bt2Prec")->isEnabled());
        // Name 80 is on page 4, the last, with tags 72 to 99.
        choose(combo("cbN23"), 80, &NamesPlateFilter::cbN23change);
        QCOMPARE(names()->decompNoms(), 4);
        QVERIFY(!button("bt2Suiv")->isEnabled()); // 100 < 120
    }

    void regionWithThreeRegisters() {
        // Region 1 is Bretagne, with registers A01 to A03. Its names are 0 to 49 without name 1,
        // whose Z99 register lies outside the region: 49 entries.
        choose(combo("cbN21"), 1, &NamesPlateFilter::cbN21change);
        QCOMPARE(entries(combo("cbN22")), QStringList({"Tous les registres", "Registre de Rennes",
                                                       "Registre de Vannes", "Registre de Brest"}));
        QCOMPARE(names()->Code2GIS, QStringList({"A01", "A02", "A03"}));
        QStringList expected;
        for (int i = 0; i < 50; ++i)
            if (i != 1)
                expected << nameOf(i);
        QCOMPARE(entries(combo("cbN23")), expected);
        QCOMPARE(names()->tsXN.imag.front(), codeOf(0));
        // Tags are indices in the filtered list, so once name 1 is dropped, tag 1 is name 2.
        QCOMPARE(grid()->thumbnails()[1]->tag(), 1); // index in the new list: name 2
        QCOMPARE(grid()->thumbnails()[1]->toolTip(), hintOf(2));
        QCOMPARE(names()->decompNoms(), 1);
        QVERIFY(!button("bt2Prec")->isEnabled());
    }

    void registerWithoutNames() {
        // Region 3 is Alsace, whose only register, C05, has no names.
        choose(combo("cbN21"), 3, &NamesPlateFilter::cbN21change);
        const QSize before = widget<PlateImage>(detail(), "imlivre")->pictureSize();
        // Index 1 is C05, the first entry after the all-registers one.
        choose(combo("cbN22"), 1, &NamesPlateFilter::cbN22change);
        QCOMPARE(combo("cbN23")->count(), 0);
        QVERIFY(grid()->thumbnails().empty());
        QVERIFY(!button("bt2Suiv")->isEnabled());
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), QString());
        // An empty page clears the hint but leaves the full-size picture as it was.
        QCOMPARE(widget<PlateImage>(detail(), "imlivre")->pictureSize(), before);
        QVERIFY(grid()->isEnabled()); // enabled again after the empty page
    }

    void gridEnabledAfterAFailedFirstPlate() {
        // Normandie's first plate has no full-size image on the server.
        const QStringList seen = test::messagesDuring(
            [&] { choose(combo("cbN21"), 2, &NamesPlateFilter::cbN21change); });
        QVERIFY(seen.isEmpty());
        // Normandie's names are 50 to 99, so tag 0 is name 50 and tag 2 is name 52.
        QCOMPARE(grid()->thumbnails().front()->tag(), 0);
        QCOMPARE(int(grid()->thumbnails().size()), 24);
        QVERIFY(grid()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(50));
        QTest::mouseClick(grid()->thumbnails()[2], Qt::LeftButton);
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(52));
    }

    void concurrentBuildMatchesOneByOne() {
        // Back to all regions, page 2 holds a wide thumbnail (30).
        choose(combo("cbN21"), 0, &NamesPlateFilter::cbN21change);
        names()->ZN2_btSuiv();
        PlateImages *images = screen()->images();
        // With the cache cleared and the one-by-one fetcher set, pages 1 and 2 are built in turn
        // to give the reference cells and page 1's content height.
        images->clearCache();
        images->setFetchInOrder(bench::fetchOneByOne);
        names()->ZN2_btPrec();
        const QList<test::ShownCell> page1 = test::cellsOf(grid());
        const int height1 = grid()->content()->height();
        names()->ZN2_btSuiv();
        const QList<test::ShownCell> page2 = test::cellsOf(grid());
        // An empty fetch function brings back the default concurrent path.
        images->setFetchInOrder({}); // the concurrent fetcher and its cache again
        m_server->clearLog();
        names()->ZN2_btPrec();
        QCOMPARE(test::cellsOf(grid()), page1);
        QCOMPARE(grid()->content()->height(), height1);
        names()->ZN2_btSuiv();
        QCOMPARE(test::cellsOf(grid()), page2);
        // Page 2 must actually contain name 30's wide cell, or the comparison would not test
        // spanning.
        QVERIFY(std::any_of(page2.begin(), page2.end(),
                            [](const test::ShownCell &c) { return c.rect.width() == 200; }));
        // Rebuilt from the cache: page 2 asks nothing more of the server. The
        // server's log cannot tell: requests a dropped prefetch had sent may
        // still reach it late. So page 2's thumbnails are taken off the
        // server, and a cell built from a fresh answer would lose its picture.
        for (int i = 24; i < 48; ++i)
            m_server->setFile(thumbPathOf(i), "absent", 404, "text/html");
        // FormResize rebuilds the shown page while page 2's thumbnails answer 404.
        m_window->FormResize();
        const QList<test::ShownCell> rebuilt = test::cellsOf(grid());
        for (int i = 24; i < 48; ++i)
            m_server->setFile(thumbPathOf(i), thumbnailBody(i), 200, "image/jpeg");
        QCOMPARE(rebuilt, page2);
        // Back to page 1, which keyboardFocus expects.
        names()->ZN2_btPrec();
    }

    void keyboardFocus() {
        QCOMPARE(names()->decompNoms(), 1);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        Thumbnail *first = thumb("tbi0");
        first->setFocus(Qt::TabFocusReason);
        QVERIFY(first->hasFocus());
        // press returns the thumbnail that now has focus, or null if focus left the grid.
        const auto press = [](int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
            return qobject_cast<Thumbnail *>(QApplication::focusWidget());
        };
        QCOMPARE(press(Qt::Key_Right)->tag(), 1);
        QCOMPARE(press(Qt::Key_Right)->tag(), 2);
        QCOMPARE(press(Qt::Key_Right)->tag(), 3); // the wide one
        QCOMPARE(press(Qt::Key_Right)->tag(), 4); // in cell 5
        // Down adds 8 cells: from cell 5 to cell 13, which holds tag 12 because the wide one takes
        // two cells.
        QCOMPARE(press(Qt::Key_Down)->tag(), 12); // cell 13, below cell 5
        QCOMPARE(press(Qt::Key_Up)->tag(), 4);
        QCOMPARE(press(Qt::Key_Left)->tag(), 3);
        // From the wide thumbnail, Down starts from its first cell, 3, and reaches cell 11, tag
        // 10.
        QCOMPARE(press(Qt::Key_Down)->tag(), 10); // cell 11, below the wide one's first column
        // Enter shows the focused plate in the detail panel, as a click.
        press(Qt::Key_Return);
        QCOMPARE(widget<QPlainTextEdit>(detail(), "nomDet")->toPlainText(), hintOf(10));
    }

    void viewerFromAThumbnail() {
        Thumbnail *t = thumb("tbi2");
        t->setFocus();
        // Shift+Return opens the viewer. requestedIndex is set at once, and shownIndex once the
        // image has arrived.
        QTest::keyClick(t, Qt::Key_Return, Qt::ShiftModifier);
        PlateViewer *viewer = showcase()->lastViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->requestedIndex(), 2);
        QTRY_COMPARE(viewer->shownIndex(), 2);
        QCOMPARE(viewer->canvas()->fullSize(), fullSize(2));
        QVERIFY(viewer->windowTitle().contains(hintOf(2)));
        // showNext moves to plate 3, whose full-size image is 303 x 180.
        viewer->showNext();
        QTRY_COMPARE(viewer->shownIndex(), 3);
        QCOMPARE(viewer->canvas()->fullSize(), fullSize(3));
        viewer->close();
        // The showcase forgets a closed viewer; the wait lets the next open start clean.
        QTRY_VERIFY(!showcase()->lastViewer());

        // A double-click on cell 5 opens the viewer on tag 4.
        QTest::mouseDClick(thumb("tbi5"), Qt::LeftButton);
        viewer = showcase()->lastViewer();
        QVERIFY(viewer);
        QTRY_COMPARE(viewer->shownIndex(), 4);
        viewer->close();
        QTRY_VERIFY(!showcase()->lastViewer());
    }

    void viewerFromTheFullSizeImage() {
        QTest::mouseClick(thumb("tbi2"), Qt::LeftButton);
        // Double-clicking the detail's full-size image opens the viewer on the plate the detail
        // shows.
        QTest::mouseDClick(widget<PlateImage>(detail(), "imlivre"), Qt::LeftButton);
        PlateViewer *viewer = showcase()->lastViewer();
        QVERIFY(viewer);
        QTRY_COMPARE(viewer->shownIndex(), 2);
        QCOMPARE(viewer->canvas()->fullSize(), fullSize(2));
        viewer->close();
        QTRY_VERIFY(!showcase()->lastViewer());
    }

    // The grid reads the lines list's chosen entry: text typed in its field
    // and never confirmed changes nothing, whatever it is.
    void typedLinesNotConfirmedChangeNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("another entry") << QStringLiteral("5");
        QTest::newRow("no entry at all") << QStringLiteral("5x");
    }
    void typedLinesNotConfirmedChangeNothing() {
        QFETCH(QString, typed);
        m_window->xbtAcc2();
        QComboBox *lines = combo("cb2ligne");
        // chosenText reads the list's chosen entry, not its edit text.
        QCOMPARE(chosenText(lines), QStringLiteral("3"));
        lines->setFocus();
        lines->lineEdit()->selectAll();
        // The typed text replaces the field's content without being confirmed.
        QTest::keyClicks(lines->lineEdit(), typed);
        QCOMPARE(lines->currentText(), typed);
        // The page button takes no focus: the typed text stays in the field.
        QTest::mouseClick(button("bt2Suiv"), Qt::LeftButton);
        // The next page is still 3 lines of 24 thumbnails, starting at tag 24.
        QCOMPARE(names()->decompNoms(), 2);
        QCOMPARE(grid()->nLig(), 3);
        QCOMPARE(int(grid()->thumbnails().size()), 24);
        QCOMPARE(grid()->thumbnails().front()->tag(), 24);
        // A new size rebuilds from the chosen entry too.
        m_window->FormResize();
        QCOMPARE(int(grid()->thumbnails().size()), 24);
    }

    // The plate screen runs its views: the view shown, its filter page, the
    // lines panel and the grid's content move together.
    void viewsOfThePlateScreen() {
        m_window->xbtAcc2();
        const struct {
            const char *button;
            int lecran;
            const char *page;
            bool lines;
        } steps[] = {{"xbt2Bas3", 3, "tsh2O", false},
                     {"xbt2Bas2", 2, "tsh2L", false},
                     {"xbt2Bas1", 1, "tsh2N", true}};
        // Each step clicks a view button, then checks lecran, the screen's view as a number, the
        // filter page and the lines panel together.
        for (const auto &step : steps) {
            QTest::mouseClick(widget<QPushButton>(screen(), step.button), Qt::LeftButton);
            QCOMPARE(m_window->lecran(), step.lecran);
            QCOMPARE(int(screen()->view()), step.lecran);
            QCOMPARE(widget<QTabWidget>(screen(), "pc2")->currentWidget()->objectName(),
                     QLatin1String(step.page));
            QCOMPARE(widget<QWidget>(screen(), "pn2H1D")->isVisible(), step.lines);
        }
        // Back on names: the names page is built again, page 1.
        QCOMPARE(grid()->thumbnails().front()->tag(), 0);
        QCOMPARE(grid()->nLig(), 3);
    }

    void resizeOnTheSelectionScreenRebuildsNothing() {
        // On the selection screen the grid is not shown. The same first thumbnail object after a
        // resize proves nothing was rebuilt, and the size is then put back.
        m_window->xbtAcc1();
        const Thumbnail *before = grid()->thumbnails().front();
        m_window->resize(1300, 700);
        QCOMPARE(grid()->thumbnails().front(), before);
        m_window->resize(1204, 661);
    }
};

QTEST_MAIN(TestPlateScreen)
#include "tst_plate_screen.moc"
