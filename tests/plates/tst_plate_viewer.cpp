// The plate viewer on plates held in memory: walking through the list with
// the neighbours fetched and decoded ahead, the thumbnail while a plate is on
// its way, the view kept from plate to plate, turns and ink, the compare
// panes, the keys and their list, the reference on the clipboard.
#include "plates/plate_reference.h"
#include "plates/plate_viewer.h"
#include "plates/viewer_keys.h"
#include "tests/support/jpeg_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

using namespace orvanel;
using namespace orvanel::test;

namespace {

const QString kBase = QStringLiteral("http://zazoreve:pw@127.0.0.1:1/");

QString codeOfUrl(const QString &url) {
    return url.section(QLatin1Char('/'), -1).chopped(4);
}

// Hands out bodies by plate code, at once (a cache hit) or when the test says.
class FakeSource {
public:
    QHash<QString, QByteArray> bodies;     // code -> body; a code not there fails
    QHash<QString, QByteArray> thumbnails; // code -> thumbnail at hand
    bool immediate = true;
    QStringList urls;
    struct Pending {
        QString url;
        PlateDone done;
    };
    std::vector<Pending> pending;

    ViewerImages images() {
        return {source(), [this](const QString &url) {
                    return url.contains(QLatin1String("/jpgmod/"))
                               ? thumbnails.value(codeOfUrl(url))
                               : QByteArray();
                }};
    }
    PlateImageSource source() {
        return [this](const QString &url, PlateDone done) {
            urls << url;
            if (immediate)
                answer(url, done);
            else
                pending.push_back({url, std::move(done)});
        };
    }
    void answer(const QString &url, const PlateDone &done) {
        const QString code = codeOfUrl(url);
        if (bodies.contains(code))
            done(bodies.value(code), true);
        else
            done({}, false);
    }
    int requestsFor(const QString &code) const {
        return int(std::count_if(urls.begin(), urls.end(),
                                 [&](const QString &u) { return codeOfUrl(u) == code; }));
    }
    int pendingFor(const QString &code) const {
        return int(std::count_if(pending.begin(), pending.end(),
                                 [&](const Pending &p) { return codeOfUrl(p.url) == code; }));
    }
    // Answers the pending request for a plate.
    bool answerPending(const QString &code) {
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (codeOfUrl(pending[i].url) == code) {
                Pending p = std::move(pending[i]);
                pending.erase(pending.begin() + qsizetype(i));
                answer(p.url, p.done);
                return true;
            }
        }
        return false;
    }
};

std::vector<PlateEntry> fourPlates() {
    return {{QStringLiteral("A0100000001"), QStringLiteral("Registre de Bourgogne, DUPONT Jean"),
             QStringLiteral("Registre de Bourgogne"), QStringLiteral("DUPONT Jean")},
            {QStringLiteral("A0100000002"),
             QStringLiteral("Registre de Bourgogne, LŒUVRE Étienne, laboureur"),
             QStringLiteral("Registre de Bourgogne"), QStringLiteral("LŒUVRE Étienne"),
             QStringLiteral("laboureur")},
            {QStringLiteral("B0200000003"), QStringLiteral("Registre de Provence, MARTIN Anne"),
             QStringLiteral("Registre de Provence"), QStringLiteral("MARTIN Anne")},
            {QStringLiteral("B0200000004"), QString()}};
}

QString code(int i) {
    return fourPlates()[i].code;
}

QString captionOf(const std::vector<PlateEntry> &plates, int i) {
    return plates[i].description.isEmpty() ? QStringLiteral("Planche")
                                           : QStringLiteral("Planche — ") + plates[i].description;
}

QString descriptionShown(PlateViewer &v) {
    return v.findChild<QLabel *>(QStringLiteral("plateDescription"))->text();
}

QString statusShown(PlateViewer &v) {
    return v.findChild<QLabel *>(QStringLiteral("plateStatus"))->text();
}

bool near(double a, double b, double tolerance = 1e-6) {
    return std::abs(a - b) <= tolerance;
}

} // namespace

class TestPlateViewer : public QObject {
    Q_OBJECT

    FakeSource m_fake;
    QByteArray m_plate = plateJpeg(1200, 1800);

    void fillAll() {
        m_fake = FakeSource();
        for (const PlateEntry &p : fourPlates())
            m_fake.bodies.insert(p.code, m_plate);
    }

    // A viewer of a known size, shown, its first plate asked for.
    std::unique_ptr<PlateViewer> shown(int index, std::vector<PlateEntry> plates = fourPlates()) {
        auto v = std::make_unique<PlateViewer>(std::move(plates), index, kBase, m_fake.images());
        v->resize(1000, 760);
        v->show();
        if (!QTest::qWaitForWindowExposed(v.get()))
            return nullptr;
        return v;
    }

    // Waits until the neighbours of the plate shown are decoded ahead.
    static bool neighboursReady(const PlateViewer &v) {
        const int at = v.shownIndex();
        for (int n : {at - 1, at + 1}) {
            if (n < 0 || n >= v.plateCount())
                continue;
            if (!QTest::qWaitFor([&] { return v.hasDecodeAhead(n); }, 5000))
                return false;
        }
        return true;
    }

private slots:
    void init() { fillAll(); }

    void opensMaximisedOnThePlateFitted() {
        QPointer<PlateViewer> v = PlateViewer::open(fourPlates(), 1, kBase, m_fake.images());
        QVERIFY(v);
        QVERIFY(v->isMaximized());
        QCOMPARE(v->objectName(), QStringLiteral("plateViewer"));
        QCOMPARE(m_fake.urls.first(),
                 kBase + QStringLiteral("integral/quorvel/jpgorig/A01/A0100000002.jpg"));
        QTRY_COMPARE(v->shownIndex(), 1);
        QCOMPARE(v->windowTitle(),
                 QStringLiteral("Planche — Registre de Bourgogne, LŒUVRE Étienne, laboureur"));
        QCOMPARE(descriptionShown(*v), fourPlates()[1].description);
        PlateCanvas *c = v->canvas();
        QTRY_VERIFY(c->plateFramesPainted() > 0);
        QVERIFY(c->hasPlate());
        QVERIFY(c->isWhole());
        QVERIFY(c->isFitted());
        QCOMPARE(c->fullSize(), QSize(1200, 1800));
        const double fit = fitScale(QSizeF(1200, 1800), QSizeF(c->size()));
        QCOMPARE(c->placement().scale, fit);
        QCOMPARE(v->zoom(), 1.0);
        // Decoded at the reduced scale the fitted view needs.
        QTRY_COMPARE(c->denominator(), decodeDenominator(fit * c->pixelRatio()));
        v->close();
        QTRY_VERIFY(!v); // deleted on close
    }

    // Each plate is asked for once while it stays in reach (the plate shown
    // and its two neighbours); a plate that went out of reach is asked again.
    void walksThroughTheList_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("steps"); // n/p: PageDown/PageUp; N/P: the buttons
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("requests");
        QTest::newRow("next") << 1 << "n" << 2 << 4;
        QTest::newRow("next at the last plate stays") << 3 << "n" << 3 << 2;
        QTest::newRow("previous at the first plate stays") << 0 << "p" << 0 << 2;
        QTest::newRow("to the end and past it") << 1 << "nnnn" << 3 << 4;
        QTest::newRow("back to the start and past it") << 2 << "ppp" << 0 << 4;
        QTest::newRow("there and back: plate 0 left the reach") << 0 << "NNP" << 1 << 5;
        QTest::newRow("next button at the end does nothing") << 3 << "N" << 3 << 2;
    }
    void walksThroughTheList() {
        QFETCH(int, start);
        QFETCH(QString, steps);
        QFETCH(int, end);
        QFETCH(int, requests);
        auto v = shown(start);
        QVERIFY(v);
        QTRY_COMPARE(v->shownIndex(), start);
        auto *next = v->findChild<QPushButton *>(QStringLiteral("btnPlateNext"));
        auto *previous = v->findChild<QPushButton *>(QStringLiteral("btnPlatePrevious"));
        for (QChar step : steps) {
            if (step == u'n')
                QTest::keyClick(v.get(), Qt::Key_PageDown);
            else if (step == u'p')
                QTest::keyClick(v.get(), Qt::Key_PageUp);
            else
                QTest::mouseClick(step == u'N' ? next : previous, Qt::LeftButton);
            QTRY_COMPARE(v->shownIndex(), v->requestedIndex());
            QVERIFY(neighboursReady(*v));
        }
        QCOMPARE(v->shownIndex(), end);
        QCOMPARE(m_fake.urls.size(), requests);
        QCOMPARE(v->windowTitle(), captionOf(fourPlates(), end));
        QCOMPARE(descriptionShown(*v), fourPlates()[end].description);
        QCOMPARE(previous->isEnabled(), end > 0);
        QCOMPARE(next->isEnabled(), end < 3);
    }

    // While a plate is shown its neighbours are asked for; the next one is
    // then shown at once, from what was fetched and decoded ahead, without a
    // new request.
    void nextPlateComesFromThePrefetch() {
        m_fake.immediate = false;
        auto v = shown(1);
        QVERIFY(v);
        QVERIFY(m_fake.answerPending(code(1)));
        QTRY_COMPARE(v->shownIndex(), 1);
        // Asked while plate 1 is on screen (once it is painted): the next
        // first, then the previous.
        QTRY_COMPARE(m_fake.pendingFor(code(2)), 1);
        QCOMPARE(m_fake.pendingFor(code(0)), 1);
        QVERIFY(m_fake.pending[0].url.contains(code(2)));
        QVERIFY(!v->hasBytesAhead(2));
        QVERIFY(m_fake.answerPending(code(2)));
        QVERIFY(m_fake.answerPending(code(0)));
        QTRY_VERIFY(v->hasDecodeAhead(2));
        QTRY_VERIFY(v->hasDecodeAhead(0));

        QTest::keyClick(v.get(), Qt::Key_PageDown);
        // Shown in the same event, from the decode ahead.
        QCOMPARE(v->shownIndex(), 2);
        QVERIFY(!v->isLoading());
        QVERIFY(v->canvas()->hasPlate());
        QCOMPARE(m_fake.requestsFor(code(2)), 1);
        // Plate 3 is now asked for; plate 1, still in reach, is not asked again.
        QTRY_COMPARE(m_fake.pendingFor(code(3)), 1);
        QCOMPARE(m_fake.requestsFor(code(1)), 1);
    }

    // Turning to a plate whose prefetch is still on its way waits for that
    // answer instead of asking again.
    void turningBeforeThePrefetchEndsAsksOnce() {
        m_fake.immediate = false;
        auto v = shown(0);
        QVERIFY(v);
        QVERIFY(m_fake.answerPending(code(0)));
        QTRY_COMPARE(v->shownIndex(), 0);
        QTRY_COMPARE(m_fake.pendingFor(code(1)), 1);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QCOMPARE(v->requestedIndex(), 1);
        QVERIFY(v->isLoading());
        QCOMPARE(m_fake.requestsFor(code(1)), 1);
        QVERIFY(m_fake.answerPending(code(1)));
        QTRY_COMPARE(v->shownIndex(), 1);
        QCOMPARE(m_fake.requestsFor(code(1)), 1);
    }

    // A plate not there yet: its thumbnail at once, scaled where the plate
    // goes, under "Chargement…"; without a thumbnail, "Chargement…" alone.
    void thumbnailWhileThePlateComes_data() {
        QTest::addColumn<bool>("withThumbnail");
        QTest::newRow("thumbnail at hand") << true;
        QTest::newRow("no thumbnail") << false;
    }
    void thumbnailWhileThePlateComes() {
        QFETCH(bool, withThumbnail);
        QImage green(100, 150, QImage::Format_RGB888);
        green.fill(QColor(0, 200, 0));
        if (withThumbnail)
            m_fake.thumbnails.insert(code(2), encodeJpeg(green, 95));
        m_fake.immediate = false;
        auto v = shown(1);
        QVERIFY(v);
        QVERIFY(m_fake.answerPending(code(1)));
        QTRY_COMPARE(v->shownIndex(), 1);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        PlateCanvas *c = v->canvas();
        QCOMPARE(v->requestedIndex(), 2);
        QCOMPARE(v->shownIndex(), 1);
        QVERIFY(v->isLoading());
        QVERIFY(!c->hasPlate());
        QCOMPARE(v->windowTitle(), captionOf(fourPlates(), 2));
        QVERIFY(statusShown(*v).startsWith(QStringLiteral("Chargement de la planche 3 / 4")));
        if (withThumbnail) {
            QVERIFY(c->isStandIn());
            // The thumbnail fills the plate's place, fitted.
            const QImage frame = c->shownFrame();
            const QColor middle = frame.pixelColor(frame.width() / 2, frame.height() / 2);
            QVERIFY2(middle.green() > 150 && middle.red() < 60, qPrintable(middle.name()));
            QCOMPARE(c->placement().scale, fitScale(QSizeF(100, 150), QSizeF(c->size())));
        } else {
            QVERIFY(!c->isStandIn());
            QCOMPARE(c->message(), QStringLiteral("Chargement…"));
        }
        QVERIFY(m_fake.answerPending(code(2)));
        QTRY_COMPARE(v->shownIndex(), 2);
        QVERIFY(c->hasPlate());
        QVERIFY(!c->isStandIn());
        QCOMPARE(c->fullSize(), QSize(1200, 1800));
    }

    void aLateAnswerIsNotShown() {
        m_fake.immediate = false;
        auto v = shown(0);
        QVERIFY(v);
        QVERIFY(m_fake.answerPending(code(0)));
        QTRY_COMPARE(v->shownIndex(), 0);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QVERIFY(m_fake.answerPending(code(2))); // plate 2 first
        QTRY_COMPARE(v->shownIndex(), 2);
        QVERIFY(m_fake.answerPending(code(1))); // then plate 1, overtaken
        QTest::qWait(100);
        QCOMPARE(v->shownIndex(), 2);
        QCOMPARE(v->windowTitle(), captionOf(fourPlates(), 2));
    }

    void escapeCloses() {
        QPointer<PlateViewer> v = PlateViewer::open(fourPlates(), 0, kBase, m_fake.images());
        QVERIFY(QTest::qWaitForWindowExposed(v.data()));
        QTest::keyClick(v.data(), Qt::Key_Escape);
        QTRY_VERIFY(!v);
    }

    void closedWhileLoadingIgnoresTheAnswer() {
        m_fake.immediate = false;
        auto v = shown(0);
        QVERIFY(v);
        v.reset();
        QVERIFY(m_fake.answerPending(code(0))); // must not touch the dead window
        QTest::qWait(50);
        QVERIFY(m_fake.pending.empty());
    }

    void anIndexOutsideTheListOpensTheNearestEnd() {
        auto v = shown(9);
        QVERIFY(v);
        QTRY_COMPARE(v->shownIndex(), 3);
        QCOMPARE(m_fake.requestsFor(code(3)), 1);
        PlateViewer empty({}, 0, kBase, m_fake.images());
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        QCOMPARE(empty.canvas()->message(), QStringLiteral("Image indisponible"));
        const int before = int(m_fake.urls.size());
        QTest::keyClick(&empty, Qt::Key_PageDown);
        QCOMPARE(int(m_fake.urls.size()), before);
    }

    void failingPlate_data() {
        QTest::addColumn<QByteArray>("body"); // null: the fetch fails
        QTest::newRow("fetch fails") << QByteArray();
        QTest::newRow("an HTML page instead") << QByteArray("<html>404 Not Found</html>");
        QTest::newRow("over 100 megapixels") << withHeaderSize(plateJpeg(64, 64), 12000, 12000);
        QTest::newRow("body cut before the pixels") << plateJpeg(400, 600).left(200);
    }
    void failingPlate() {
        QFETCH(QByteArray, body);
        const QString failing = code(2);
        if (body.isNull())
            m_fake.bodies.remove(failing);
        else
            m_fake.bodies.insert(failing, body);
        auto v = shown(1);
        QVERIFY(v);
        QTRY_COMPARE(v->shownIndex(), 1);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QTRY_COMPARE(v->shownIndex(), 2);
        QVERIFY(!v->canvas()->hasPlate());
        QCOMPARE(v->canvas()->message(), QStringLiteral("Image indisponible"));
        QCOMPARE(v->windowTitle(), captionOf(fourPlates(), 2));
        // Zoom keys on a missing picture do nothing; the walk goes on both ways.
        QTest::keyClick(v.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QTRY_COMPARE(v->shownIndex(), 3);
        QVERIFY(v->canvas()->hasPlate());
        QVERIFY(v->canvas()->message().isEmpty());
        QTest::keyClick(v.get(), Qt::Key_PageUp);
        QTest::keyClick(v.get(), Qt::Key_PageUp);
        QTRY_COMPARE(v->shownIndex(), 1);
        QVERIFY(v->canvas()->hasPlate());
    }

    // A plate whose body was cut short shows the rows that came, but is not
    // kept whole: it cannot be saved as if it were the plate.
    void aPlateCutShortIsNotWhole() {
        m_fake.bodies.insert(code(0), m_plate.left(m_plate.size() * 2 / 3));
        auto v = shown(0);
        QVERIFY(v);
        QTRY_COMPARE(v->shownIndex(), 0);
        QVERIFY(v->canvas()->hasPlate());
        QVERIFY(!v->canvas()->isWhole());
    }

    void zoomFromTheKeyboard() {
        auto v = shown(0);
        QVERIFY(v);
        PlateCanvas *c = v->canvas();
        QTRY_VERIFY(c->hasPlate());
        const double fit = c->placement().scale;
        const QPointF centre(c->width() / 2.0, c->height() / 2.0);
        const QPointF imageAtCentre = (centre - c->placement().origin) / fit;

        QTest::keyClick(v.get(), Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(!c->isFitted());
        QCOMPARE(c->placement().scale, fit * kZoomStep);
        QVERIFY(near(v->zoom(), kZoomStep));
        const QPointF stillAtCentre = (centre - c->placement().origin) / c->placement().scale;
        QVERIFY(near(stillAtCentre.y(), imageAtCentre.y()));

        QTest::keyClick(v.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(c->placement().scale, fit);

        QTest::keyClick(v.get(), Qt::Key_1);
        QCOMPARE(c->placement().scale, 1.0);
        // Past half size the picture is decoded again at full resolution.
        QTRY_COMPARE(c->denominator(), 1);

        QTest::keyClick(v.get(), Qt::Key_0);
        QVERIFY(c->isFitted());
        QCOMPARE(c->placement().scale, fit);
        QTRY_COMPARE(c->denominator(), decodeDenominator(fit * c->pixelRatio()));

        // The unshifted 0 and 1 keys of a French keyboard.
        QTest::keyClick(v.get(), Qt::Key_Ampersand);
        QCOMPARE(c->placement().scale, 1.0);
        QTest::keyClick(v.get(), Qt::Key_Agrave);
        QVERIFY(c->isFitted());
    }

    void wheelZoomsAroundThePointer() {
        auto v = shown(0);
        QVERIFY(v);
        PlateCanvas *c = v->canvas();
        QTRY_VERIFY(c->hasPlate());
        QTest::keyClick(v.get(), Qt::Key_1); // 1:1, larger than the view both ways
        const QPointF pointer(300, 200);
        const QPointF imagePoint = (pointer - c->placement().origin) / c->placement().scale;
        QWheelEvent wheel(pointer, c->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c, &wheel);
        QCOMPARE(c->placement().scale, kZoomStep);
        const QPointF under = (pointer - c->placement().origin) / c->placement().scale;
        QVERIFY(near(under.x(), imagePoint.x()));
        QVERIFY(near(under.y(), imagePoint.y()));
    }

    void dragAndArrowsPan() {
        auto v = shown(0);
        QVERIFY(v);
        PlateCanvas *c = v->canvas();
        QTRY_VERIFY(c->hasPlate());
        QTest::keyClick(v.get(), Qt::Key_1);
        const QPointF before = c->placement().origin;
        QTest::mousePress(c, Qt::LeftButton, {}, QPoint(400, 300));
        QTest::mouseMove(c, QPoint(350, 260));
        QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(350, 260));
        QCOMPARE(c->placement().origin, before + QPointF(-50, -40));

        const QPointF dragged = c->placement().origin;
        QTest::keyClick(v.get(), Qt::Key_Down);
        QVERIFY(c->placement().origin.y() < dragged.y());
        QCOMPARE(c->placement().origin.x(), dragged.x());
        // The fitted plate does not move.
        QTest::keyClick(v.get(), Qt::Key_0);
        const QPointF fitted = c->placement().origin;
        QTest::keyClick(v.get(), Qt::Key_Right);
        QCOMPARE(c->placement().origin, fitted);
    }

    // Next and previous keep the zoom (as a multiple of the fitted scale) and
    // the part of the page at the centre, on plates of other sizes too; "0"
    // fits again, and a fitted plate's neighbour comes fitted.
    void theViewIsKeptAcrossPlates() {
        m_fake.bodies.insert(code(1), plateJpeg(800, 1000));
        m_fake.bodies.insert(code(2), plateJpeg(1600, 1200));
        auto v = shown(0);
        QVERIFY(v);
        PlateCanvas *c = v->canvas();
        QTRY_VERIFY(c->hasPlate());
        QVERIFY(neighboursReady(*v));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(v.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(v.get(), Qt::Key_Down);
        QTest::keyClick(v.get(), Qt::Key_Left);
        const RelativeView before = c->relativeView();
        QVERIFY(before.zoom > 2.0);
        QVERIFY(before.centre != QPointF(0.5, 0.5));

        for (int plate : {1, 2, 1}) {
            if (plate > v->shownIndex())
                QTest::keyClick(v.get(), Qt::Key_PageDown);
            else
                QTest::keyClick(v.get(), Qt::Key_PageUp);
            QTRY_COMPARE(v->shownIndex(), plate);
            QVERIFY(!c->isFitted());
            const RelativeView after = c->relativeView();
            QVERIFY2(near(after.zoom, before.zoom, 1e-9),
                     qPrintable(QStringLiteral("%1 %2").arg(after.zoom).arg(before.zoom)));
            QVERIFY(near(after.centre.x(), before.centre.x(), 1e-9));
            QVERIFY(near(after.centre.y(), before.centre.y(), 1e-9));
            QTRY_VERIFY(neighboursReady(*v));
        }
        QTest::keyClick(v.get(), Qt::Key_0);
        QVERIFY(c->isFitted());
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QTRY_COMPARE(v->shownIndex(), 2);
        QVERIFY(c->isFitted());
        QCOMPARE(c->placement().scale, fitScale(QSizeF(1600, 1200), QSizeF(c->size())));
    }

    // R and Shift+R turn by quarter turns; the turn stays for the next plates.
    void turnsByQuarterTurns() {
        auto v = shown(0);
        QVERIFY(v);
        PlateCanvas *c = v->canvas();
        QTRY_VERIFY(c->hasPlate());
        QTest::keyClick(v.get(), Qt::Key_R);
        QCOMPARE(v->rotation(), 90);
        // Fitted as a landscape plate now.
        QCOMPARE(c->placement().scale, fitScale(QSizeF(1800, 1200), QSizeF(c->size())));
        QTest::keyClick(v.get(), Qt::Key_R, Qt::ShiftModifier);
        QCOMPARE(v->rotation(), 0);
        QTest::keyClick(v.get(), Qt::Key_R, Qt::ShiftModifier);
        QCOMPARE(v->rotation(), 270);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QTRY_COMPARE(v->shownIndex(), 1);
        QCOMPARE(v->rotation(), 270);
        QCOMPARE(c->placement().scale, fitScale(QSizeF(1800, 1200), QSizeF(c->size())));
    }

    // Luminosité, Contraste, Inverser act on what is shown, never on the
    // decoded picture; Backspace puts them back.
    void inkIsAppliedOnDisplay() {
        auto v = shown(0);
        QVERIFY(v);
        PlateCanvas *c = v->canvas();
        QTRY_VERIFY(c->hasPlate());
        QTRY_COMPARE(c->denominator(), decodeDenominator(c->placement().scale * c->pixelRatio()));
        const qint64 decodedKey = c->decoded().cacheKey();
        const QImage plain = c->shownFrame();

        QTest::keyClick(v.get(), Qt::Key_L);
        QTest::keyClick(v.get(), Qt::Key_L);
        QTest::keyClick(v.get(), Qt::Key_C, Qt::ShiftModifier);
        QTest::keyClick(v.get(), Qt::Key_I);
        const Ink ink = c->ink();
        QCOMPARE(ink.brightness, 20);
        QCOMPARE(ink.contrast, -10);
        QVERIFY(ink.inverted);
        QVERIFY(v->isInverted());
        QCOMPARE(v->findChild<QLabel *>(QStringLiteral("lblBrightnessValue"))->text(),
                 QStringLiteral("+20"));
        QVERIFY(v->findChild<QAbstractButton *>(QStringLiteral("btnInvert"))->isChecked());

        const QImage inked = c->shownFrame();
        const auto table = inkTable(ink);
        const QPoint at(plain.width() / 2, plain.height() / 2); // device pixels
        const QRgb before = plain.pixel(at);
        QCOMPARE(inked.pixel(at),
                 qRgb(table[qRed(before)], table[qGreen(before)], table[qBlue(before)]));
        // The background around the plate keeps its grey.
        QCOMPARE(inked.pixel(1, 1), plain.pixel(1, 1));
        QCOMPARE(c->decoded().cacheKey(), decodedKey);

        QTest::keyClick(v.get(), Qt::Key_Backspace);
        QVERIFY(c->ink().isNeutral());
        QCOMPARE(c->shownFrame().pixel(at), before);
        QCOMPARE(c->decoded().cacheKey(), decodedKey);
    }

    // Drawn and decoded at the screen's density (run again under QT_SCALE_FACTOR=2).
    void drawnAtTheScreenDensity() {
        auto v = shown(0);
        QVERIFY(v);
        PlateCanvas *c = v->canvas();
        QTRY_VERIFY(c->hasPlate());
        const qreal expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                   ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                   : 1.0;
        QCOMPARE(c->pixelRatio(), expected);
        QTRY_COMPARE(c->denominator(), decodeDenominator(c->placement().scale * expected));
        const QImage frame = c->shownFrame();
        QCOMPARE(frame.size(), (QSizeF(c->size()) * expected).toSize());
        QCOMPARE(frame.devicePixelRatio(), expected);
    }

    // "Comparer": the left pane keeps the plate, the right one walks on;
    // zoom and pan move together while "Synchroniser" is checked; turns and
    // ink stay each pane's own.
    void compareWithAndWithoutSync_data() {
        QTest::addColumn<bool>("sync");
        QTest::newRow("synchronised") << true;
        QTest::newRow("apart") << false;
    }
    void compareWithAndWithoutSync() {
        QFETCH(bool, sync);
        m_fake.bodies.insert(code(2), plateJpeg(900, 1500));
        auto v = shown(1);
        QVERIFY(v);
        QTRY_COMPARE(v->shownIndex(), 1);
        QTest::keyClick(v.get(), Qt::Key_D);
        QVERIFY(v->isComparing());
        QVERIFY(v->findChild<QAbstractButton *>(QStringLiteral("btnCompare"))->isChecked());
        PlateCanvas *kept = v->keptCanvas();
        PlateCanvas *walking = v->canvas();
        QVERIFY(kept->isVisible());
        QVERIFY(kept->hasPlate());
        QCOMPARE(kept->body(), walking->body());
        if (v->isSynchronised() != sync)
            QTest::keyClick(v.get(), Qt::Key_S);
        QCOMPARE(v->isSynchronised(), sync);

        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QTRY_COMPARE(v->shownIndex(), 2);
        QCOMPARE(walking->fullSize(), QSize(900, 1500));
        QCOMPARE(kept->fullSize(), QSize(1200, 1800)); // still plate 1
        QCOMPARE(v->keptCanvas()->accessibleName(), fourPlates()[1].description);

        // The walking pane is the active one: zoom and pan it.
        const RelativeView keptBefore = kept->relativeView();
        QTest::keyClick(v.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(v.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(v.get(), Qt::Key_Up);
        const RelativeView moved = walking->relativeView();
        const RelativeView keptAfter = kept->relativeView();
        if (sync) {
            QVERIFY(near(keptAfter.zoom, moved.zoom));
            QVERIFY(near(keptAfter.centre.y(), moved.centre.y()));
        } else {
            QVERIFY(near(keptAfter.zoom, keptBefore.zoom));
            QVERIFY(near(keptAfter.centre.y(), keptBefore.centre.y()));
            QVERIFY(kept->isFitted());
        }

        // Turns and ink: the active pane only. Tab or a click makes the other active.
        QTest::keyClick(v.get(), Qt::Key_R);
        QTest::keyClick(v.get(), Qt::Key_Tab);
        QCOMPARE(v->activeCanvas(), kept);
        QTest::keyClick(v.get(), Qt::Key_I);
        QCOMPARE(walking->quarterTurns(), 1);
        QCOMPARE(kept->quarterTurns(), 0);
        QVERIFY(kept->ink().inverted);
        QVERIFY(!walking->ink().inverted);
        QCOMPARE(v->plateNumber(), 2);
        QTest::mouseClick(walking, Qt::LeftButton);
        QCOMPARE(v->activeCanvas(), walking);
        QCOMPARE(v->plateNumber(), 3);

        QTest::keyClick(v.get(), Qt::Key_D);
        QVERIFY(!v->isComparing());
        QVERIFY(!kept->isVisible());
        QVERIFY(!kept->hasPlate()); // its picture let go
        QCOMPARE(v->activeCanvas(), walking);
    }

    // Every button has a French tooltip, every command its keys in the list
    // that F1 or "?" shows and hides.
    void everyKeyIsListed() {
        auto v = shown(0);
        QVERIFY(v);
        const QList<QAbstractButton *> buttons = v->findChildren<QAbstractButton *>();
        int ours = 0;
        for (const ViewerCommandText &c : viewerCommands()) {
            auto *b = v->findChild<QAbstractButton *>(QLatin1String(c.objectName));
            QVERIFY2(b, c.objectName);
            QCOMPARE(b->toolTip(), c.action + QStringLiteral(" (") + c.keys + u')');
            QVERIFY(!c.action.isEmpty() && !c.keys.isEmpty());
            ++ours;
        }
        QVERIFY(ours >= 20);
        QTest::keyClick(v.get(), Qt::Key_F1);
        QPointer<ViewerKeysHelp> help = v->keysHelp();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        auto *table = help->findChild<QTableWidget *>(QStringLiteral("plateViewerKeyList"));
        QVERIFY(table);
        QStringList listed;
        for (int row = 0; row < table->rowCount(); ++row)
            listed << table->item(row, 0)->text() + u'|' + table->item(row, 1)->text();
        for (const ViewerCommandText &c : viewerCommands())
            QVERIFY2(listed.contains(c.keys + u'|' + c.action), qPrintable(c.keys));
        QVERIFY(listed.contains(QStringLiteral("Début / Fin|Première / dernière planche")));
        QTest::keyClick(v.get(), Qt::Key_Question, Qt::ShiftModifier);
        QVERIFY(!help->isVisible());
        QTest::keyClick(v.get(), Qt::Key_Question);
        QVERIFY(help->isVisible());
        QTest::keyClick(help.data(), Qt::Key_F1);
        QVERIFY(!help->isVisible());
    }

    // Ctrl+Shift+C: the reference of the plate of the active pane, of the day.
    void referenceOnTheClipboard() {
        auto v = shown(1);
        QVERIFY(v);
        QTRY_COMPARE(v->shownIndex(), 1);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(v.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Registre de Bourgogne, planche A0100000002 — LŒUVRE Étienne, "
                                "laboureur. Consulté le ") +
                     frenchDate(QDate::currentDate()) + u'.');
        QVERIFY(!QGuiApplication::clipboard()->text().contains(QStringLiteral("pw")));
        QCOMPARE(statusShown(*v), QStringLiteral("Référence copiée dans le presse-papiers"));
        // Ctrl+C: the full-size picture, as decoded from the whole body.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(v.get(), Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(1200, 1800));
    }
};

QTEST_MAIN(TestPlateViewer)
#include "tst_plate_viewer.moc"
