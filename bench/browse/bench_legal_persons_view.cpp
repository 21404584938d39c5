// Times the legal-persons handlers through the real widgets at full scale
// (8,000 combinations, 80,000 links, 150,000 names), the grid left out:
// the filter's grid function and the header's page function do nothing.
#include "bench_support.h"
#include "browse/legal_persons_header.h"
#include "browse/legal_persons_rules.h"
#include "browse/plate_filter_rules.h"
#include "browse/plate_filters.h"
#include "index/index_parsers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

using namespace orvanel;

namespace {

// Median of seven runs, in milliseconds.
double medianMs(const std::function<void()> &work) {
    return bench::medianMs(work, 7);
}

void report(const char *what, double ms) {
    bench::report(what, ms, 52);
}

void choose(QComboBox *combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// 200 communities x 20 rubrics x 2 towns entries, in index order, and ten
// links a line in ascending line order.
IndexData fullScale() {
    IndexData d;
    const QString sep(QChar(u'¤'));
    bench::appendFullScaleNames(d.tsN3, d.tsN4, d.tsN5);
    for (int c = 0; c < 200; ++c) {
        const QString community =
            QStringLiteral("Communauté de Évreux %1").arg(c, 3, 10, QChar('0'));
        for (int r = 0; r < 20; ++r)
            for (int t = 0; t < 2; ++t) {
                const QString rubric = QStringLiteral("Rubrique %1").arg(r, 2, 10, QChar('0'));
                const QString towns = QStringLiteral("Ville %1, Bourg %2").arg(c).arg(t);
                d.TabO01 << community + sep + rubric + sep + towns;
            }
    }
    // The columns and result lists as the load builds them.
    parseCombinations(d);
    for (int line = 1; line <= d.TabO01.size(); ++line)
        for (int k = 0; k < 10; ++k) {
            d.tsO4 << QString::number(line);
            d.tsO5 << QString::number(1 + (line * 17 + k * 131) % 150000);
        }
    return d;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const IndexData data = fullScale();
    std::printf("%lld lines, %lld links, %lld names\n", (long long)data.TabO01.size(),
                (long long)data.tsO4.size(), (long long)data.tsN3.size());

    QWidget holder;
    LegalPersonsHeader header(
        QStringLiteral("http://u:p@127.0.0.1:1/"), [](const QString &, const QString &) {},
        &holder);
    LegalPersonsPlateFilter filter([](const PlateRows &, int) {}, &holder);
    filter.setShowRubricCount([&](const QString &c) { header.showRubricCount(c); });
    // The lists, by name, as a user's tool finds them.
    const auto list = [&](const char *name) {
        return holder.findChild<QComboBox *>(QLatin1String(name));
    };
    QComboBox *cbO11 = list("cbO11"), *cbO12 = list("cbO12"), *cbO13 = list("cbO13");
    QComboBox *cbO21 = list("cbO21"), *cbO22 = list("cbO22"), *cbO23 = list("cbO23");
    header.takeFirstState(data);
    filter.takeFirstState(data);
    holder.show();

    report("cbO11change (community 100)", medianMs([&] { choose(cbO11, 100); }));
    report("cbO11change (last community)", medianMs([&] { choose(cbO11, 199); }));
    report("cbO12change (shared rubric: 400 lines)", medianMs([&] { choose(cbO12, 19); }));
    report("cbO13change", medianMs([&] { choose(cbO13, 1); }));

    report("cbO21change (community 100)", medianMs([&] { choose(cbO21, 100); }));
    report("cbO21change (last community: longest scans)", medianMs([&] { choose(cbO21, 199); }));
    report("cbO22change (last rubric, shared: 400 lines)", medianMs([&] { choose(cbO22, 19); }));
    // The rubric is shared by every community: pick the chosen one's towns.
    const int ownTowns = cbO23->findText(QStringLiteral("Ville 199, Bourg 1"));
    report("cbO23change (last line of the index)", medianMs([&] { choose(cbO23, ownTowns); }));
    std::printf("last key found at line %d, %lld plates\n", filter.rnag(),
                (long long)filter.tsXO.size());

    // The line search and the collection apart, for the last line.
    const QString key = filter.larub();
    report("  line search alone (last line)",
           medianMs([&] { (void)findCommunityLine(data.TabO01, key); }));
    report("  plate collection alone (last line)", medianMs([&] {
               (void)collectLinkedPlates(data.tsO4, data.tsO5, 8000, data.tsN3, data.tsN4,
                                         data.tsN5);
           }));
    return 0;
}
