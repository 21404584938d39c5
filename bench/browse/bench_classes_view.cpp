// Times the twelve class handlers through the real widgets at full scale
// (15,000 classification rows, 120,000 links, 150,000 names), the grid left
// out (ShowPlates bound to nothing): the last class chosen, the deepest path.
#include "browse/classes_header.h"
#include "browse/plate_filters.h"
#include "index/index_parsers.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace orvanel;

namespace {

double medianMs(const std::function<void()> &work) {
    std::vector<double> ms;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[2];
}

void report(const char *what, double ms) {
    std::printf("%-44s %8.2f ms\n", what, ms);
    std::fflush(stdout);
}

// The list's last entry chosen as the user would, then its handler.
void chooseLast(QComboBox *combo) {
    combo->setCurrentIndex(combo->count() - 1);
    emit combo->activated(combo->count() - 1);
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString sep(QChar(u'¤'));
    IndexData d;
    for (int n = 1; n <= 150000; ++n) {
        d.tsN3.append(QStringLiteral("A%1").arg(n % 99, 2, 10, QLatin1Char('0')) +
                      QString::number(n).rightJustified(10, QLatin1Char('0')));
        d.tsN4.append(QStringLiteral("Nom %1").arg(n));
        d.tsN5.append(QStringLiteral("Métier %1").arg(n % 300));
    }
    // 30 classes x 25 subclasses x 4 champs x 5 sort keys 1 = 15,000 rows.
    for (int c = 0; c < 30; ++c)
        for (int s = 0; s < 25; ++s)
            for (int ch = 0; ch < 4; ++ch)
                for (int k = 0; k < 5; ++k)
                    d.TabL01.append(QStringList{
                        QStringLiteral("Classe élevée %1").arg(c, 2, 10, QChar('0')),
                        QStringLiteral("Sous-classe %1").arg(s, 2, 10, QChar('0')),
                        QStringLiteral("Champ %1").arg(ch), QStringLiteral("Tri %1").arg(k),
                        QStringLiteral("B%1").arg(k), QStringLiteral("Z%1").arg(k)}
                                        .join(sep));
    for (int i = 0; i < 120000; ++i)
        d.TabL02.append(QString::number(i / 8 + 1) + sep +
                        QString::number((qint64(i) * 7919) % 150000 + 1));
    parseClassEntries(d);
    parseClassLinks(d);

    ClassesHeader header(QStringLiteral("http://u:p@127.0.0.1:1/"),
                         [](const QString &, const QString &) {});
    ClassesPlateFilter filter{ShowPlates()};
    header.resize(695, 115);
    filter.resize(849, 120);
    header.show();
    filter.show();
    header.takeFirstState(d);
    filter.takeFirstState(d);

    QComboBox *view[] = {header.cbL11, header.cbL12, header.cbL13,
                         header.cbL14, header.cbL15, header.cbL16};
    QComboBox *plates[] = {filter.cbL21, filter.cbL22, filter.cbL23,
                           filter.cbL24, filter.cbL25, filter.cbL26};
    for (int k = 0; k < 6; ++k) {
        const QByteArray what = QByteArray("cbL1") + char('1' + k) + "change (last entry)";
        report(what.constData(), medianMs([&] { chooseLast(view[k]); }));
    }
    for (int k = 0; k < 6; ++k) {
        const QByteArray what = QByteArray("cbL2") + char('1' + k) + "change (last entry)";
        report(what.constData(), medianMs([&] { chooseLast(plates[k]); }));
    }
    std::printf("last path: rnag %d, %lld plates\n", filter.rnag(),
                static_cast<long long>(filter.tsXL.size()));
    return 0;
}
