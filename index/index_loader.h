#pragma once
#include "content/content_bases.h"
#include "content/descrambler.h"
#include "content/fetch.h"
#include "index/index_data.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace orvanel {

// Gets the raw bytes of one index file ("aN1.txt" ... "aL2.txt"). May throw;
// the load treats a throw like a file that did not arrive.
using IndexFetcher = std::function<QByteArray(const QString &fileName)>;

// The fetcher of the running program: content base + "integral/quorvel/" + file.
IndexFetcher httpIndexFetcher(const ContentBases &bases, const FetchLimits &limits = FetchLimits());

// What the load calls back into. Every member may be left empty.
struct LoadHooks {
    std::function<void(int amount)> advanceProgress;  // after each stage; 20 in all
    std::function<void()> checkVersions;              // step 2: the available-versions check
    std::function<void(IndexData &)> namesFirstState; // step 16: the names view's first state
    std::function<void(int step)> stepDone;           // after each of the 16 steps (timings)
};

// Runs the whole index load into data (which should be fresh): the seven
// files in order aN1, aN2, aN3, aO1, aO2, aL1, aL2, each in its own guard.
void AjoutBases(IndexData &data, const IndexFetcher &fetch, const Descrambler &decoder,
                const LoadHooks &hooks);

} // namespace orvanel
