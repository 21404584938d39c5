#include "plates/plate_viewer.h"
#include "tests/support/jpeg_fixture.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace orvanel;
using namespace orvanel::test;

namespace {

const QString kBase = QStringLiteral("http://zazoreve:pw@127.0.0.1:1/");

// Hands out bodies by plate code, at once (a cache hit) or when the test says.
class FakeSource {
public:
    QHash<QString, QByteArray> bodies; // code -> body; a code not there fails
    bool immediate = true;
    QStringList urls;
    struct Pending {
        QString url;
        PlateDone done;
    };
    std::vector<Pending> pending;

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
        const QString code = url.section(QLatin1Char('/'), -1).chopped(4);
        if (bodies.contains(code))
            done(bodies.value(code), true);
        else
            done({}, false);
    }
    // Answers the pending request for url (by position in pending).
    void answerPending(int position) {
        Pending p = std::move(pending[position]);
        pending.erase(pending.begin() + position);
        answer(p.url, p.done);
    }
};

std::vector<PlateEntry> fourPlates() {
    return {{QStringLiteral("A0100000001"), QStringLiteral("Registre de Bourgogne, DUPONT Jean")},
            {QStringLiteral("A0100000002"),
             QStringLiteral("Registre de Bourgogne, LŒUVRE Étienne, laboureur")},
            {QStringLiteral("B0200000003"), QStringLiteral("Registre de Provence, MARTIN Anne")},
            {QStringLiteral("B0200000004"), QString()}};
}

QString captionOf(const std::vector<PlateEntry> &plates, int i) {
    return plates[i].description.isEmpty() ? QStringLiteral("Planche")
                                           : QStringLiteral("Planche — ") + plates[i].description;
}

QString descriptionShown(PlateViewer &v) {
    return v.findChild<QLabel *>(QStringLiteral("plateDescription"))->text();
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

    // A viewer of a known size, shown, its first plate on screen.
    std::unique_ptr<PlateViewer> shown(int index) {
        auto v = std::make_unique<PlateViewer>(fourPlates(), index, kBase, m_fake.source());
        v->resize(1000, 760);
        v->show();
        if (!QTest::qWaitForWindowExposed(v.get()))
            return nullptr;
        return v;
    }

private slots:
    void init() { fillAll(); }

    void opensMaximisedOnThePlateFitted() {
        QPointer<PlateViewer> v = PlateViewer::open(fourPlates(), 1, kBase, m_fake.source());
        QVERIFY(v);
        QVERIFY(v->isMaximized());
        QCOMPARE(
            m_fake.urls,
            QStringList{kBase + QStringLiteral("integral/quorvel/jpgorig/A01/A0100000002.jpg")});
        QTRY_COMPARE(v->shownIndex(), 1);
        QCOMPARE(v->windowTitle(),
                 QStringLiteral("Planche — Registre de Bourgogne, LŒUVRE Étienne, laboureur"));
        QCOMPARE(descriptionShown(*v), fourPlates()[1].description);
        PlateCanvas *c = v->canvas();
        QTRY_VERIFY(c->plateFramesPainted() > 0);
        QVERIFY(c->hasPlate());
        QVERIFY(c->isFitted());
        QCOMPARE(c->fullSize(), QSize(1200, 1800));
        const double fit = fitScale(QSizeF(1200, 1800), QSizeF(c->size()));
        QCOMPARE(c->placement().scale, fit);
        // Decoded at the reduced scale the fitted view needs.
        QTRY_COMPARE(c->denominator(), decodeDenominator(fit));
        v->close();
        QTRY_VERIFY(!v); // deleted on close
    }

    void walksThroughTheList_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("steps"); // n/p: PageDown/PageUp; N/P: the buttons
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("requests");
        QTest::newRow("next") << 1 << "n" << 2 << 2;
        QTest::newRow("next at the last plate stays") << 3 << "n" << 3 << 1;
        QTest::newRow("previous at the first plate stays") << 0 << "p" << 0 << 1;
        QTest::newRow("to the end and past it") << 1 << "nnnn" << 3 << 3;
        QTest::newRow("back to the start and past it") << 2 << "ppp" << 0 << 3;
        QTest::newRow("buttons") << 0 << "NNP" << 1 << 4;
        QTest::newRow("next button at the end does nothing") << 3 << "N" << 3 << 1;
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
        }
        QCOMPARE(v->shownIndex(), end);
        QCOMPARE(m_fake.urls.size(), requests);
        QCOMPARE(v->windowTitle(), captionOf(fourPlates(), end));
        QCOMPARE(descriptionShown(*v), fourPlates()[end].description);
        QCOMPARE(previous->isEnabled(), end > 0);
        QCOMPARE(next->isEnabled(), end < 3);
    }

    void keepsThePreviousPlateUntilTheNextArrives() {
        m_fake.immediate = false;
        auto v = shown(1);
        QVERIFY(v);
        m_fake.answerPending(0);
        QTRY_COMPARE(v->shownIndex(), 1);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QCOMPARE(v->requestedIndex(), 2);
        QTest::qWait(50);
        QCOMPARE(v->shownIndex(), 1);
        QVERIFY(v->canvas()->hasPlate());
        QCOMPARE(v->windowTitle(), captionOf(fourPlates(), 1));
        QVERIFY(v->findChild<QLabel *>(QStringLiteral("plateStatus"))
                    ->text()
                    .startsWith(QStringLiteral("Chargement de la planche 3 / 4")));
        m_fake.answerPending(0);
        QTRY_COMPARE(v->shownIndex(), 2);
        QCOMPARE(v->windowTitle(), captionOf(fourPlates(), 2));
    }

    void aLateAnswerIsDropped() {
        m_fake.immediate = false;
        auto v = shown(0);
        QVERIFY(v);
        m_fake.answerPending(0);
        QTRY_COMPARE(v->shownIndex(), 0);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QTest::keyClick(v.get(), Qt::Key_PageDown);
        QCOMPARE(m_fake.pending.size(), size_t(2));
        m_fake.answerPending(1); // plate 2 first
        QTRY_COMPARE(v->shownIndex(), 2);
        m_fake.answerPending(0); // then plate 1, overtaken
        QTest::qWait(100);
        QCOMPARE(v->shownIndex(), 2);
        QCOMPARE(v->windowTitle(), captionOf(fourPlates(), 2));
    }

    void escapeCloses() {
        QPointer<PlateViewer> v = PlateViewer::open(fourPlates(), 0, kBase, m_fake.source());
        QVERIFY(QTest::qWaitForWindowExposed(v.data()));
        QTest::keyClick(v.data(), Qt::Key_Escape);
        QTRY_VERIFY(!v);
    }

    void closedWhileLoadingIgnoresTheAnswer() {
        m_fake.immediate = false;
        auto v = shown(0);
        QVERIFY(v);
        v.reset();
        m_fake.answerPending(0); // must not touch the dead window
        QTest::qWait(50);
        QVERIFY(m_fake.pending.empty());
    }

    void anIndexOutsideTheListOpensTheNearestEnd() {
        auto v = shown(9);
        QVERIFY(v);
        QTRY_COMPARE(v->shownIndex(), 3);
        PlateViewer empty({}, 0, kBase, m_fake.source());
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        QCOMPARE(empty.canvas()->message(), QStringLiteral("Image indisponible"));
        QTest::keyClick(&empty, Qt::Key_PageDown);
        QCOMPARE(m_fake.urls.size(), 1); // only plate 3 of the first viewer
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
        const QString failing = fourPlates()[2].code;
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
        const QPointF stillAtCentre = (centre - c->placement().origin) / c->placement().scale;
        QVERIFY(std::abs(stillAtCentre.y() - imageAtCentre.y()) < 1e-6);

        QTest::keyClick(v.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(c->placement().scale, fit);

        QTest::keyClick(v.get(), Qt::Key_1);
        QCOMPARE(c->placement().scale, 1.0);
        // Past half size the picture is decoded again at full resolution.
        QTRY_COMPARE(c->denominator(), 1);

        QTest::keyClick(v.get(), Qt::Key_0);
        QVERIFY(c->isFitted());
        QCOMPARE(c->placement().scale, fit);
        QTRY_COMPARE(c->denominator(), decodeDenominator(fit));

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
        QVERIFY(std::abs(under.x() - imagePoint.x()) < 1e-6);
        QVERIFY(std::abs(under.y() - imagePoint.y()) < 1e-6);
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
};

QTEST_MAIN(TestPlateViewer)
#include "tst_plate_viewer.moc"
