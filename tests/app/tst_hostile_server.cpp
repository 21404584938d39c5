// Start-up against a content server that misbehaves: whatever it does, the
// window comes within the load's deadline, nothing crashes and memory stays
// bounded. The deadlines are cut down so that the cases run in seconds.
#include "app/main_window.h"
#include "app/splash.h"
#include "browse/view_texts.h"
#include "index/texts.h"
#include "tests/support/hostile_site.h"
#include "tests/support/process_memory.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using namespace orvanel;
using namespace orvanel::testing;
using std::chrono::milliseconds;

namespace {

// Peak resident memory of this process so far, in MB.
qint64 peakResidentMb() {
    return processStatusKb("VmHWM") / 1024;
}

} // namespace

class HostileServerTest : public QObject {
    Q_OBJECT

private slots:
    void windowComesWhateverTheServerDoes_data() {
        QTest::addColumn<QString>("name");
        for (const QString &name : kHostileCases)
            QTest::newRow(qPrintable(name)) << name;
    }

    void windowComesWhateverTheServerDoes() {
        QFETCH(QString, name);
        const HostileSite site = makeHostileSite(name);
        // An endless body must end at the body bound, not at the deadline: on a
        // busy machine eight reads of 16 MB can take longer than 3 s. Files
        // at their bounds run at the program's own deadlines too, so that
        // none is cut short by a deadline of the test's.
        const bool atBounds = kAtBoundsCases.contains(name);
        const LoadDeadline deadline =
            atBounds
                ? LoadDeadline()
                : LoadDeadline{milliseconds(name == "endless" ? 15000 : 3000), milliseconds(500)};
        // The memory cases run at the program's own bounds; for the others the
        // body bound is cut down like the deadlines.
        const bool atRealBounds =
            name == "endless" || kPastLineBoundCases.contains(name) || atBounds;
        FetchLimits own;
        if (!atRealBounds)
            own.maxBodyBytes = 16 << 20;

        QElapsedTimer clock;
        clock.start();
        TFWEB window(ContentBases::forHost(site.hostPort, QStringLiteral("pw")));
        window.setLoadLimits(own, deadline);
        QSignalSpy said(&window, &TFWEB::loadStatus);

        window.start();
        window.show();
        const qint64 took = clock.elapsed();
        const qint64 peak = peakResidentMb();
        qInfo("%s: window after %lld ms, peak resident %lld MB", qPrintable(name), took, peak);

        // The load's deadline, then the minimum for each of the eight fetches
        // at worst, and time for the rest of the start on a busy machine.
        const qint64 bound = (deadline.total + 8 * deadline.minimum).count() + 3000;
        QVERIFY2(took < bound, qPrintable(QString::number(took)));
        QVERIFY(window.isVisible());
        QVERIFY(!window.splash());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<QMessageBox *>(w), "a message box came up");
        QVERIFY2(peak > 0 && peak < 300, qPrintable(QString::number(peak)));
        // Nothing came: every list is empty but for its fixed entries.
        // Files past their line bounds count as files that did not arrive.
        if (QStringList{"silent", "endless", "closedAtOnce", "portClosed"}.contains(name) ||
            kPastLineBoundCases.contains(name)) {
            QVERIFY(window.index().regionNames.isEmpty());
            const auto *regions = window.findChild<QComboBox *>(QStringLiteral("cbN11"));
            QVERIFY(regions);
            QCOMPARE(regions->count(), 1);
            QCOMPARE(regions->itemText(0), QString::fromUtf16(texts::kAllRegions));
            QVERIFY(window.index().TabO01.isEmpty());
        }
        // Within its own bounds, a file is kept while the whole index stays
        // within the load's memory budget. Of the files of 1.5 million empty
        // lines, the regions (56 bytes a line counted: 80 MB) and then the
        // links (32 bytes a line: 46 MB) fit in the 128 MB; the others pass
        // what is left. A names file of the whole budget fits alone. Files as
        // long as they may be pass the budget each.
        const IndexData &index = window.index();
        if (name == "emptyLinesAtBound") {
            QCOMPARE(index.regionNames.size(), kIndexTextBounds.maxLines);
            QCOMPARE(index.TabO02.size(), kIndexTextBounds.maxLines);
            QVERIFY(index.ChargeN02.isEmpty() && index.tsN4.isEmpty() && index.TabO01.isEmpty() &&
                    index.TabL01.isEmpty() && index.TabL02.isEmpty());
        } else if (name == "namesFillTheBudget") {
            const qint64 cost = 2 * 27 + LoadBudget::lineCost("aN3.txt");
            QCOMPARE(index.tsN4.size(), LoadBudget::kTotal / cost);
            QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("cbN13"))->count(),
                     index.tsN4.size());
        } else if (name == "fullFiles") {
            QVERIFY(index.regionNames.isEmpty() && index.tsN4.isEmpty() && index.TabO01.isEmpty() &&
                    index.TabL02.isEmpty());
        }
        // A server that keeps silent is said to be slow, on the splash.
        if (name == "silent" || name == "halfThenStall") {
            QVERIFY(!said.isEmpty());
            QCOMPARE(said.first().first().toString(),
                     QString::fromUtf16(texts::kServerSlowToAnswer));
        }
    }
};

QTEST_MAIN(HostileServerTest)
#include "tst_hostile_server.moc"
