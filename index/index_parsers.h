#pragma once
#include "index/index_data.h"

// The parse steps of the index load, one per file, each given the file's
// descrambled lines. Every line takes its place in every parallel list,
// whatever it holds, so the lists stay aligned.
namespace orvanel {

// aN1.txt: region codes and region names.
void parseRegions(const TextList &lines, IndexData &data);
// aN2.txt: the register table.
void parseRegisters(const TextList &lines, IndexData &data);
// aN3.txt: the five name lists and the names plate lists.
void parseNameEntries(const TextList &lines, IndexData &data);

// data.TabO01: combinations and their result lists.
void parseCombinations(IndexData &data);
// data.TabO02: links and the legal-persons plate lists of combination 1.
void parseCombinationLinks(IndexData &data);

// data.TabL01: classification entries and their result lists.
void parseClassEntries(IndexData &data);
// data.TabL02: links and the classes plate lists of entry 1.
void parseClassLinks(IndexData &data);

// Both link files: field 1 and field 2 of each line into first and second;
// the name entries of lines whose field 1 is exactly "1" into the three
// plate lists. A field 2 that is not a name entry number of the loaded names
// is left out of the plate lists only.
void parseLinks(const TextList &lines, const IndexData &names, TextList &first, TextList &second,
                PlateRows &plates);

} // namespace orvanel
