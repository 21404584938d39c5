#include "index/index_loader.h"

#include "content/text_lines.h"
#include "index/index_parsers.h"
#include "index/texts.h"

#include <QHash>

#include <stdexcept>

namespace orvanel {
namespace {

// One index file: fetched, read as lines and descrambled inside its own guard.
// Whatever goes wrong, the list is left as it came in (empty). The lines are
// parts of one buffer, the file's text, and so are the fields the parsers cut
// from them.
void fetchInto(TextList &list, const QString &fileName, const IndexFetcher &fetch,
               const Descrambler &decoder, LoadBudget &budget) {
    try {
        if (!fetch)
            return;
        const TextBounds bounds = budget.boundsFor(fileName);
        std::optional<TextList> lines =
            readTextList(fetch(fileName), bounds, [&decoder](QChar *line, qsizetype size) {
                decoder.decodeInPlace(line, size);
            });
        // Past a bound, a file counts as one that did not arrive.
        if (lines) {
            budget.spend(textCost(*lines, bounds.lineCost));
            list = std::move(*lines);
        }
    } catch (...) {
        // A file that did not arrive leaves its list empty, without a word.
    }
}

} // namespace

LoadClock::LoadClock(LoadDeadline deadline)
    : m_deadline(deadline), m_began(std::chrono::steady_clock::now()) {}

void LoadClock::restart() {
    m_began = std::chrono::steady_clock::now();
}

void LoadClock::setWaitObserver(std::function<void(const FetchProgress &)> observer) {
    m_observer = std::move(observer);
}

FetchLimits LoadClock::limitsFor(FetchLimits own) const {
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(m_began + m_deadline.total - steady_clock::now());
    own.totalDeadline = qMin(own.totalDeadline, qMax(left, m_deadline.minimum));
    if (m_observer) {
        auto first = std::move(own.onProgress);
        own.onProgress = [first, observer = m_observer](const FetchProgress &p) {
            if (first)
                first(p);
            observer(p);
        };
    }
    return own;
}

TextBounds LoadBudget::boundsFor(const QString &fileName) const {
    TextBounds bounds = kIndexTextBounds;
    bounds.maxCost = qMax<qint64>(left(), 0);
    bounds.lineCost = lineCost(fileName);
    return bounds;
}

qint64 LoadBudget::lineCost(const QString &fileName) {
    // 8 bytes an entry of an array: the line itself, a plate row's three
    // columns, a value gathered for a result list, its place in the sort; 24
    // a string of a result list or of a drop-down list made from the file.
    // The fields cost nothing: they are cut from the line when read.
    static const QHash<QString, qint64> costs = {
        {QStringLiteral("aN1.txt"), 8 + 2 * 24},           // the two region lists
        {QStringLiteral("aN2.txt"), 8 + 3 * 24},           // a register's three strings
        {QStringLiteral("aN3.txt"), 8 + 2 * 24},           // the two names lists
        {QStringLiteral("aO1.txt"), 8 + 3 * (8 + 24) + 8}, // three result lists
        {QStringLiteral("aO2.txt"), 8 + 3 * 8},            // a plate row
        {QStringLiteral("aL1.txt"), 8 + 6 * (8 + 24) + 8}, // six result lists
        {QStringLiteral("aL2.txt"), 8 + 3 * 8},
    };
    return costs.value(fileName, 8);
}

const char16_t *loadWaitText(const FetchProgress &progress) {
    if (progress.silentMs >= 2000)
        return texts::kServerSlowToAnswer;
    if (progress.elapsedMs >= 5000)
        return texts::kServerSlow;
    return nullptr;
}

namespace {

QByteArray fetchIndexFile(const QString &url, FetchLimits limits, const TextBounds &bounds) {
    limits.textBounds = bounds; // whatever the caller's
    FetchResult result = FetchStreamResult(url, limits);
    // A prefix of an endless body (or of one with too many or too long lines) is
    // no index file, and its lines could fill memory.
    if (result.end == FetchEnd::TooLarge)
        throw std::length_error("index file past its bound");
    return std::move(result.body);
}

} // namespace

IndexFetcher httpIndexFetcher(const ContentBases &bases, const FetchLimits &limits) {
    return httpIndexFetcher(bases, limits, nullptr);
}

IndexFetcher httpIndexFetcher(const ContentBases &bases, const FetchLimits &limits,
                              std::shared_ptr<const LoadClock> clock,
                              std::shared_ptr<const LoadBudget> budget) {
    const QString root = bases.content + QStringLiteral("integral/quorvel/");
    return [root, limits, clock, budget](const QString &fileName) {
        return fetchIndexFile(root + fileName, clock ? clock->limitsFor(limits) : limits,
                              budget ? budget->boundsFor(fileName) : kIndexTextBounds);
    };
}

void AjoutBases(IndexData &data, const IndexFetcher &fetch, const Descrambler &decoder,
                const LoadHooks &hooks, LoadBudget *budget) {
    LoadBudget ownBudget;
    LoadBudget &within = budget ? *budget : ownBudget;
    within.restart();
    const auto progress = [&hooks](int amount) {
        if (hooks.advanceProgress)
            hooks.advanceProgress(amount);
    };
    const auto done = [&hooks](int step) {
        if (hooks.stepDone)
            hooks.stepDone(step);
    };

    // 1: every list starts empty.
    data = IndexData();
    done(1);

    // 2: the available-versions check guards itself.
    if (hooks.checkVersions)
        hooks.checkVersions();
    done(2);

    // 3: the region lists are filled by step 5.
    done(3);

    // The names files go through one working list, emptied before each fetch
    // so that a file that fails never leaves the previous one's lines.
    TextList working;

    working.clear();
    fetchInto(working, QStringLiteral("aN1.txt"), fetch, decoder, within);
    progress(2);
    done(4);
    parseRegions(working, data);
    progress(1);
    done(5);

    working.clear();
    fetchInto(working, QStringLiteral("aN2.txt"), fetch, decoder, within);
    progress(2);
    done(6);
    parseRegisters(working, data);
    progress(1);
    done(7);

    working.clear();
    fetchInto(working, QStringLiteral("aN3.txt"), fetch, decoder, within);
    progress(2);
    done(8);
    parseNameEntries(working, data);
    progress(1);
    done(9);
    working = TextList(); // the largest file's lines are not needed any more

    fetchInto(data.TabO01, QStringLiteral("aO1.txt"), fetch, decoder, within);
    progress(2);
    done(10);
    parseCombinations(data);
    progress(2);
    done(11);

    fetchInto(data.TabO02, QStringLiteral("aO2.txt"), fetch, decoder, within);
    parseCombinationLinks(data);
    progress(2);
    done(12);

    fetchInto(data.TabL01, QStringLiteral("aL1.txt"), fetch, decoder, within);
    progress(2);
    done(13);
    parseClassEntries(data);
    progress(1);
    done(14);

    fetchInto(data.TabL02, QStringLiteral("aL2.txt"), fetch, decoder, within);
    parseClassLinks(data);
    progress(2);
    done(15);

    // 16: the views take their drop-down lists' first state from the loaded
    // lists, and the names view its page.
    if (hooks.namesFirstState)
        hooks.namesFirstState(data);
    done(16);
}

} // namespace orvanel
