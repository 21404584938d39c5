#pragma once
// What the browse benchmarks share: the timing, the figure line, and the
// full-scale name entries the plates come from.
#include "content/text_list.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace orvanel::bench {

// Median of `runs` runs of work, in milliseconds.
inline double medianMs(const std::function<void()> &work, int runs = 5) {
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// One figure a line, flushed at once so that a slow run shows its progress.
inline void report(const char *what, double ms, int width = 44) {
    std::printf("%-*s %8.2f ms\n", width, what, ms);
    std::fflush(stdout);
}

// 150,000 name entries, as at full scale: plate code, name, complement.
inline void appendFullScaleNames(TextList &tsN3, TextList &tsN4, TextList &tsN5) {
    for (int n = 1; n <= 150000; ++n) {
        tsN3.append(QStringLiteral("A%1").arg(n % 99, 2, 10, QLatin1Char('0')) +
                    QString::number(n).rightJustified(10, QLatin1Char('0')));
        tsN4.append(QStringLiteral("Nom %1").arg(n));
        tsN5.append(QStringLiteral("Métier %1").arg(n % 300));
    }
}

} // namespace orvanel::bench
