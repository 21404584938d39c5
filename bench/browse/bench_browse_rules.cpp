// Times the classes and legal-persons rules at full scale (15,000
// classification rows and 120,000 links; 8,000 combinations and 80,000
// links; 150,000 names): one figure per handler's work, without the grid.
#include "bench_support.h"
#include "browse/classes_rules.h"
#include "browse/legal_persons_rules.h"

using namespace orvanel;
using bench::medianMs;
using bench::report;

// Builds synthetic index columns in memory, then times each rules function once per scenario with
// medianMs and prints it with report. The classes and legal-persons sections share the name
// columns filled first, and both end with a plate collection over those names.
int main() {
    const QString sep(QChar(u'¤'));
    TextList tsN3, tsN4, tsN5;
    bench::appendFullScaleNames(tsN3, tsN4, tsN5);

    // 30 classes x 25 subclasses x 4 champs x 5 sort keys 1 = 15,000 rows, in order.
    TextList TabL01;
    ClassColumns columns;
    for (int c = 0; c < 30; ++c)
        for (int s = 0; s < 25; ++s)
            for (int ch = 0; ch < 4; ++ch)
                for (int k = 0; k < 5; ++k) {
                    const QStringList f{
                        QStringLiteral("Classe élevée %1").arg(c, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Sous-classe %1").arg(s, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Champ %1").arg(ch),
                        QStringLiteral("Tri %1").arg(k),
                        k % 2 ? QStringLiteral("B") : QString(),
                        k % 2 ? QStringLiteral("Z") : QString()};
                    TabL01.append(f.join(sep));
                    // Each level's column gets the same row's field, so a column index lines up
                    // with a TabL01 row.
                    for (int j = 0; j < kClassLevels; ++j)
                        columns[j].append(f[j]);
                }
    TextList tsL7, tsL8;
    for (int i = 0; i < 120000; ++i) {
        tsL7.append(QString::number(i / 8 + 1));
        tsL8.append(QString::number((qint64(i) * 7919) % 150000 + 1));
    }

    const QStringList last = TabL01.last().split(sep);
    report("cbL11change refill (class 30)",
           medianMs([&] { classLevelChanged(columns, last.mid(0, 1), 1); }));
    for (int k = 2; k <= 6; ++k) {
        const QByteArray what = QByteArray("cbL1") + char('0' + k) + "change refill";
        report(what.constData(), medianMs([&] { classLevelChanged(columns, last, k); }));
    }
    report("findClassLine, last line", medianMs([&] { findClassLine(TabL01, TabL01.last()); }));
    // Joining with '|' rather than the separator matches no row, so the search runs over all
    // 15,000 rows.
    report("findClassLine, no line", medianMs([&] { findClassLine(TabL01, last.join(u'|')); }));
    report("collect plates of the last line",
           medianMs([&] { collectLinkedPlates(tsL7, tsL8, 15000, tsN3, tsN4, tsN5); }));

    // 400 communities x 20 rubrics = 8,000 lines; rubric names shared.
    TextList TabO01, tsO1, tsO2, tsO3;
    for (int c = 0; c < 400; ++c)
        for (int r = 0; r < 20; ++r) {
            const QStringList f{QStringLiteral("Communauté %1").arg(c, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Rubrique %1").arg(r, 2, 10, QLatin1Char('0')),
                                r % 3 ? QStringLiteral("Ville %1").arg(c) : QString()};
            TabO01.append(f.join(sep));
            tsO1.append(f[0]);
            tsO2.append(f[1]);
            tsO3.append(f[2]);
        }
    TextList tsO4, tsO5;
    for (int i = 0; i < 80000; ++i) {
        tsO4.append(QString::number(i / 10 + 1));
        // The product reaches about 8.4 billion at i = 79,999, past a 32-bit int, hence qint64.
        tsO5.append(QString::number((qint64(i) * 104729) % 150000 + 1));
    }
    report("cbO11change / cbO21change lists",
           medianMs([&] { communityChosen(tsO1, tsO2, tsO3, tsO1.last()); }));
    // "Rubrique 19" appears once per community and has a town (19 % 3 is 1), giving 400 towns.
    report("cbO12change / cbO22change towns (400 towns)",
           medianMs([&] { townsOfRubric(tsO2, tsO3, tsO2.last()); }));
    report("findCommunityLine, last line",
           medianMs([&] { findCommunityLine(TabO01, TabO01.last()); }));
    report("collect plates of the last combination",
           medianMs([&] { collectLinkedPlates(tsO4, tsO5, 8000, tsN3, tsN4, tsN5); }));
    return 0;
}
