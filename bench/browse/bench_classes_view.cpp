// Times the twelve class handlers through the real widgets at full scale
// (15,000 classification rows, 120,000 links, 150,000 names), the grid left
// out (ShowPlates bound to nothing): the last class chosen, the deepest path.
#include "bench_support.h"
#include "browse/classes_header.h"
#include "browse/plate_filters.h"
#include "index/index_parsers.h"

#include <QApplication>
#include <QComboBox>

using namespace orvanel;
using bench::medianMs;
using bench::report;

namespace {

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
    bench::appendFullScaleNames(d.tsN3, d.tsN4, d.tsN5);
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

    // The lists, by name, as a user's tool finds them.
    QComboBox *view[6], *plates[6];
    for (int k = 0; k < 6; ++k) {
        view[k] = header.findChild<QComboBox *>(QStringLiteral("cbL1%1").arg(k + 1));
        plates[k] = filter.findChild<QComboBox *>(QStringLiteral("cbL2%1").arg(k + 1));
    }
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
