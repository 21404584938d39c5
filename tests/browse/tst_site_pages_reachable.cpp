// The demo site against the views' rules: every class and community page the
// client can request exists, and the site holds no page it cannot request.
#include "browse/classes_rules.h"
#include "browse/legal_persons_rules.h"
#include "index/index_fields.h"
#include "index/sorted_list.h"
#include "tests/tools/site_fixture.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanel;

namespace {

QString stateKey(const std::array<ListFill, kClassLevels> &lists) {
    QString key;
    for (const ListFill &f : lists)
        key += f.entries.join(QChar(1)) + QChar(2) + QString::number(f.selected) +
               (f.enabled ? QChar(3) : QChar(4));
    return key;
}

QSet<QString> pagesIn(const QString &dir) {
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.html")}, QDir::Files);
    return QSet<QString>(files.begin(), files.end());
}

// Every CLhtml the classes view can reach by picking entries.
QSet<QString> reachableClassPages(const QStringList &TabL01) {
    ClassColumns columns;
    for (const QString &line : TabL01) {
        QStringView f[kClassLevels];
        splitFields(line, f, kClassLevels);
        for (int j = 0; j < kClassLevels; ++j)
            columns[j].append(f[j].toString());
    }
    using Lists = std::array<ListFill, kClassLevels>;
    Lists start;
    const auto first = cascadeRefill(columns, {}, 0);
    for (int j = 0; j < kClassLevels; ++j) {
        start[j] = fillOrDisable(first[j]);
        if (j < 2)
            start[j].enabled = true;
    }
    QSet<QString> pages, seen{stateKey(start)};
    QList<Lists> stack{start};
    while (!stack.isEmpty()) {
        const Lists v = stack.takeLast();
        std::array<int, kClassLevels> selected;
        std::array<bool, kClassLevels> enabled;
        for (int j = 0; j < kClassLevels; ++j) {
            selected[j] = v[j].selected;
            enabled[j] = v[j].enabled;
        }
        pages.insert(classPageFile(classPageCode(selected, enabled)));
        for (int level = 1; level <= kClassLevels; ++level)
            for (int p = 0; p < v[level - 1].entries.size(); ++p) {
                Lists next = v;
                next[level - 1].selected = p;
                QStringList chosen;
                for (const ListFill &f : next)
                    chosen.append(f.selectedText());
                const ClassCascade c = classLevelChanged(columns, chosen, level);
                for (int j = level + 1; j <= kClassLevels; ++j)
                    next[j - 1] = c.lists[j - 1];
                const QString key = stateKey(next);
                if (!seen.contains(key)) {
                    seen.insert(key);
                    stack.append(next);
                }
            }
    }
    return pages;
}

// Every CLhtml the legal-persons view can reach.
QSet<QString> reachableCommunityPages(const QStringList &TabO01) {
    QStringList tsO1, tsO2, tsO3;
    for (const QString &line : TabO01) {
        QStringView f[3];
        splitFields(line, f, 3);
        tsO1.append(f[0].toString());
        tsO2.append(f[1].toString());
        tsO3.append(f[2].toString());
    }
    SortedList communities;
    for (const QString &c : tsO1)
        communities.add(c);
    struct View {
        int community = -1;
        ListFill rubrics, towns;
        QString key() const {
            return QString::number(community) + QChar(1) + stateKey({rubrics, towns});
        }
    };
    QSet<QString> pages;
    if (TabO01.isEmpty())
        return pages;

    // The load compares with the first line of the file.
    View start;
    start.community = 0;
    SortedList r2, r3;
    for (qsizetype p = 0; p < tsO1.size(); ++p)
        if (tsO1[p] == tsO1[0]) {
            r2.add(tsO2[p]);
            if (tsO2[p] == tsO2[0] && !tsO3[p].isEmpty())
                r3.add(tsO3[p]);
        }
    start.rubrics = fillOrDisable(r2.items());
    start.rubrics.enabled = true;
    start.towns = fillOrDisable(r3.items());

    QSet<QString> seen{start.key()};
    QList<View> stack{start};
    auto push = [&](const View &v) {
        if (!seen.contains(v.key())) {
            seen.insert(v.key());
            stack.append(v);
        }
    };
    while (!stack.isEmpty()) {
        const View v = stack.takeLast();
        pages.insert(
            communityPageFile(v.community, v.rubrics.selected, v.towns.selected, v.towns.enabled));
        for (int c = 0; c < communities.count(); ++c) {
            View next = v;
            next.community = c;
            const CommunityLists l = communityChosen(tsO1, tsO2, tsO3, communities[c]);
            next.rubrics = l.rubrics;
            next.towns = l.towns;
            push(next);
        }
        for (int r = 0; r < v.rubrics.entries.size(); ++r) {
            View next = v;
            next.rubrics.selected = r;
            next.towns = townsOfRubric(tsO2, tsO3, v.rubrics.entries[r]);
            push(next);
        }
        for (int t = 0; t < v.towns.entries.size(); ++t) {
            View next = v;
            next.towns.selected = t;
            push(next);
        }
    }
    return pages;
}

} // namespace

class SitePagesReachableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        m_demo = m_tmp.filePath("demo");
        const auto r =
            sitetest::runSite({"generate", m_demo, "--scale", "demo", "--seed", "1"}, 300000);
        QVERIFY2(r.exitCode == 0, r.err.constData());
    }

    void classPages() {
        const QSet<QString> reachable =
            reachableClassPages(sitetest::plainLines(m_demo, "aL1.txt"));
        const QSet<QString> onSite = pagesIn(m_demo + "/integral/quorvel/cl3");
        QVERIFY(reachable.size() > 10);
        const QSet<QString> missing = reachable - onSite;
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringList(missing.begin(), missing.end()).mid(0, 10).join(u' ')));
        const QSet<QString> unreachable = onSite - reachable;
        QVERIFY2(
            unreachable.isEmpty(),
            qPrintable(QStringList(unreachable.begin(), unreachable.end()).mid(0, 10).join(u' ')));
    }

    void communityPages() {
        const QSet<QString> reachable =
            reachableCommunityPages(sitetest::plainLines(m_demo, "aO1.txt"));
        const QSet<QString> onSite = pagesIn(m_demo + "/integral/quorvel/co3");
        QVERIFY(reachable.size() > 10);
        const QSet<QString> missing = reachable - onSite;
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringList(missing.begin(), missing.end()).mid(0, 10).join(u' ')));
        const QSet<QString> unreachable = onSite - reachable;
        QVERIFY2(
            unreachable.isEmpty(),
            qPrintable(QStringList(unreachable.begin(), unreachable.end()).mid(0, 10).join(u' ')));
    }

private:
    QTemporaryDir m_tmp;
    QString m_demo;
};

QTEST_GUILESS_MAIN(SitePagesReachableTest)
#include "tst_site_pages_reachable.moc"
