#pragma once
// The index load as it was before its lists held parts of their file's text:
// a string per line and per field, in two forms. Kept only so that the
// benchmark measures the load against them in the same run.
#include "index/index_loader.h"

#include <QStringList>

namespace orvanel::bench {

// The lists as those loads made them: every entry a string.
struct StringLists {
    struct Plates {
        QStringList imag, noms, hint;
    };
    QStringList tsRN1, regionNames;
    zNrrn ChargeN02;
    QStringList tsN1, tsN2, tsN3, tsN4, tsN5;
    Plates tsXN;
    QStringList TabO01, TabO02, tsO1, tsO2, tsO3, tsO4, tsO5;
    SortedList tsRO1, tsRO2, tsRO3;
    Plates tsXO;
    QStringList TabL01, TabL02, tsL1, tsL2, tsL3, tsL4, tsL5, tsL6, tsL7, tsL8;
    SortedList tsRL1, tsRL2, tsRL3, tsRL4, tsRL5, tsRL6;
    Plates tsXL;
};

enum class FieldStrings {
    // Every line and every distinct field a heap string of its own.
    OwnCopies,
    // Lines and fields strings sharing their file's one buffer.
    SharedText,
};

// The seven files into data, as AjoutBases did then (no hooks, no budget).
void baselineLoad(StringLists &data, const IndexFetcher &fetch, FieldStrings how);

// Whether the two loads made the same lists, entry for entry.
bool sameLists(const IndexData &a, const StringLists &b);

} // namespace orvanel::bench
