#pragma once
// The index load as it was before the files' text was kept in one buffer per
// file: every line and every distinct field a heap string of its own. Kept
// only so that the benchmark measures the compact load against it.
#include "index/index_loader.h"

namespace orvanel::bench {

// The seven files into data, as AjoutBases did then (no hooks).
void baselineLoad(IndexData &data, const IndexFetcher &fetch);

} // namespace orvanel::bench
