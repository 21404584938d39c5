#pragma once
#include "content/content_bases.h"
#include "content/descrambler.h"
#include "content/fetch.h"
#include "index/index_data.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace orvanel {

// Gets the raw bytes of one index file ("aN1.txt" ... "aL2.txt"). May throw;
// the load treats a throw like a file that did not arrive.
using IndexFetcher = std::function<QByteArray(const QString &fileName)>;

// The start-up load's own deadline, so that the window shows in bounded time
// whatever the server does: each fetch of the load ends at the earlier of its
// own deadline and `total` after the load began, but is given `minimum`. A
// server that never answers costs the total and then the minimum for each of
// the eight fetches at worst (about 40 s), within the 45 s the window may take.
struct LoadDeadline {
    static constexpr std::chrono::milliseconds kTotal{25'000};
    static constexpr std::chrono::milliseconds kMinimum{2'000};
    std::chrono::milliseconds total = kTotal;
    std::chrono::milliseconds minimum = kMinimum;
};

// The clock of one load, shared by its fetches.
class LoadClock {
public:
    explicit LoadClock(LoadDeadline deadline = {});

    // The load begins now.
    void restart();
    const LoadDeadline &deadline() const { return m_deadline; }
    void setDeadline(const LoadDeadline &deadline) { m_deadline = deadline; }
    // Told how each fetch of the load is doing while it waits.
    void setWaitObserver(std::function<void(const FetchProgress &)> observer);

    // The limits of a fetch starting now: own, with its total deadline cut
    // to what the load has left (never under the minimum).
    FetchLimits limitsFor(FetchLimits own) const;

private:
    LoadDeadline m_deadline;
    std::chrono::steady_clock::time_point m_began;
    std::function<void(const FetchProgress &)> m_observer;
};

// What the index may hold in memory, the seven files together, so that no
// server can make the program take more than it can hold: each file's text
// (2 bytes a character) and, for each of its lines, what the load and the
// views' lists make of it at most (lineCost). A file that would pass what
// is left counts as one that did not arrive, as one past its own bounds
// does. Counted so, the full-scale sample index takes about 50 MB.
class LoadBudget {
public:
    static constexpr qint64 kTotal = qint64(128) << 20;

    explicit LoadBudget(qint64 total = kTotal) : m_total(total) {}

    // A new load begins: nothing spent.
    void restart() { m_spent = 0; }
    qint64 total() const { return m_total; }
    qint64 left() const { return m_total - m_spent; }
    void spend(qint64 cost) { m_spent += cost; }

    // The bounds the file is read within: its own and what is left.
    TextBounds boundsFor(const QString &fileName) const;
    // Bytes a line of the file costs besides its characters, at most.
    static qint64 lineCost(const QString &fileName);

private:
    qint64 m_total;
    qint64 m_spent = 0;
};

// What the splash says while a fetch waits; nullptr while all goes well.
const char16_t *loadWaitText(const FetchProgress &progress);

// The fetcher of the running program: content base + "integral/quorvel/" + file.
// A body past its bound counts as a file that did not arrive.
IndexFetcher httpIndexFetcher(const ContentBases &bases, const FetchLimits &limits = FetchLimits());
// The same, each fetch within the load's deadline and, when given, what is
// left of its memory budget: a body that would pass it ends as it arrives.
IndexFetcher httpIndexFetcher(const ContentBases &bases, const FetchLimits &limits,
                              std::shared_ptr<const LoadClock> clock,
                              std::shared_ptr<const LoadBudget> budget = {});

// What the load calls back into. Every member may be left empty.
struct LoadHooks {
    std::function<void(int amount)> advanceProgress;  // after each stage; 20 in all
    std::function<void()> checkVersions;              // step 2: the available-versions check
    std::function<void(IndexData &)> namesFirstState; // step 16: the views' first state
    std::function<void(int step)> stepDone;           // after each of the 16 steps (timings)
};

// Runs the whole index load into data (which should be fresh): the seven
// files in order aN1, aN2, aN3, aO1, aO2, aL1, aL2, each in its own guard,
// within budget (restarted here; a budget of the default total when none).
void AjoutBases(IndexData &data, const IndexFetcher &fetch, const Descrambler &decoder,
                const LoadHooks &hooks, LoadBudget *budget = nullptr);

} // namespace orvanel
