// The demo site against the views' rules: every class and community page the
// client can request exists, and the site holds no page it cannot request.
#include "browse/classes_rules.h"
#include "browse/first_state.h"
#include "browse/legal_persons_rules.h"
#include "index/index_parsers.h"
#include "tests/tools/site_fixture.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanel;

namespace {

// Turns a state of the class lists into a string holding each list's entries, selected index and
// enabled flag, split by control characters. The walks use it to tell states apart and visit each
// state once.
QString stateKey(const std::array<ListFill, kClassLevels> &lists) {
    QString key;
    for (const ListFill &f : lists)
        key += f.entries.join(QChar(1)) + QChar(2) + QString::number(f.selected) +
               (f.enabled ? QChar(3) : QChar(4));
    return key;
}

// Bare file names of the folder's .html files, to compare with the file names the page rules
// produce.
QSet<QString> pagesIn(const QString &dir) {
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.html")}, QDir::Files);
    return QSet<QString>(files.begin(), files.end());
}

// Ten of the pages, for a failure message.
QString someOf(const QSet<QString> &pages) {
    return QStringList(pages.begin(), pages.end()).mid(0, 10).join(u' ');
}

// The pages the view can request are those of the site's folder, no more, no less.
void verifyPagesOnSite(const QSet<QString> &reachable, const QString &dir) {
    const QSet<QString> onSite = pagesIn(dir);
    // If the walk and the folder were both empty, both set checks would pass; requiring more than
    // ten reached pages rules that out.
    QVERIFY(reachable.size() > 10);
    const QSet<QString> missing = reachable - onSite;
    // On failure the message lists up to ten of the offending pages.
    QVERIFY2(missing.isEmpty(), qPrintable(someOf(missing)));
    const QSet<QString> unreachable = onSite - reachable;
    QVERIFY2(unreachable.isEmpty(), qPrintable(someOf(unreachable)));
}

// Every CLhtml the classes view can reach by picking entries, from the lists
// as the load leaves them.
QSet<QString> reachableClassPages(const QStringList &TabL01) {
    // Depth-first walk over list states from the first state. Each state records its page; then
    // every entry of every level is picked in turn, the levels below are refilled by
    // classLevelChanged, and each unseen state is pushed.
    IndexData d;
    d.TabL01 = TabL01;
    parseClassEntries(d);
    const ClassColumns columns = {d.tsL1, d.tsL2, d.tsL3, d.tsL4, d.tsL5, d.tsL6};
    using Lists = std::array<ListFill, kClassLevels>;
    const Lists start = classListsFirstState(d);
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
        // The page code depends on which entry each level selects and on whether each level is
        // enabled.
        pages.insert(classPageFile(classPageCode(selected, enabled)));
        for (int level = 1; level <= kClassLevels; ++level)
            for (int p = 0; p < v[level - 1].entries.size(); ++p) {
                Lists next = v;
                next[level - 1].selected = p;
                QStringList chosen;
                for (const ListFill &f : next)
                    chosen.append(f.selectedText());
                const ClassCascade c = classLevelChanged(columns, chosen, level);
                // Levels above the picked one keep their state, and the picked level changes only
                // its selection.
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

// Every CLhtml the legal-persons view can reach, from the lists as the load
// leaves them.
QSet<QString> reachableCommunityPages(const QStringList &TabO01) {
    // The same walk for the legal-persons view, where a state is a community index, a rubric list
    // and a town list.
    IndexData d;
    d.TabO01 = TabO01;
    parseCombinations(d);
    const TextList &tsO1 = d.tsO1, &tsO2 = d.tsO2, &tsO3 = d.tsO3;
    const SortedList &communities = d.tsRO1;
    struct View {
        int community = -1;
        ListFill rubrics, towns;
        QString key() const {
            return QString::number(community) + QChar(1) + stateKey({rubrics, towns});
        }
    };
    QSet<QString> pages;
    // An empty file gives no pages, which then fails the more-than-ten check.
    if (TabO01.isEmpty())
        return pages;

    // The rubrics and towns of the file's first line.
    const LegalPersonsFirstState first = legalPersonsFirstState(d);
    View start;
    start.community = first.communities.selected;
    start.rubrics = first.rubrics;
    start.towns = first.towns;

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
        // Choosing a community refills both rubrics and towns, choosing a rubric refills only the
        // towns, and choosing a town changes only its selection.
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
        // Generates the demo site once for all tests into a temporary folder, with fixed scale and
        // seed arguments; a nonzero exit fails with the tool's error output.
        QVERIFY(m_tmp.isValid());
        m_demo = m_tmp.filePath("demo");
        const auto r =
            sitetest::runSite({"generate", m_demo, "--scale", "demo", "--seed", "1"}, 300000);
        QVERIFY2(r.exitCode == 0, r.err.constData());
    }

    void classPages() {
        // The lines of aL1.txt feed the walk, and the pages it reaches must equal the cl3 folder's
        // pages.
        verifyPagesOnSite(reachableClassPages(sitetest::plainLines(m_demo, "aL1.txt")),
                          m_demo + "/integral/quorvel/cl3");
    }

    void communityPages() {
        verifyPagesOnSite(reachableCommunityPages(sitetest::plainLines(m_demo, "aO1.txt")),
                          m_demo + "/integral/quorvel/co3");
    }

private:
    QTemporaryDir m_tmp;
    QString m_demo;
};

QTEST_GUILESS_MAIN(SitePagesReachableTest)
#include "tst_site_pages_reachable.moc"
