#pragma once
#include "content/text_list.h"
#include "index/plate_rows.h"
#include "index/sorted_list.h"

#include <QString>
#include <QVector>

namespace orvanel {

// One register of aN2.txt.
struct eNrrn {
    QString reg; // region code, 3 characters
    QString gis; // register code, 3 characters
    QString ngi; // register label
};
using zNrrn = QVector<eNrrn>;

// Everything the index load builds: data lists only; the views compute their
// drop-down lists' first state from them. Names are those the views use. The
// lines and fields are parts of their file's text, held once (TextList).
struct IndexData {
    // Names (aN1, aN2, aN3)
    TextList tsRN1;
    // The region names, one per aN1.txt line, parallel to tsRN1 (characters 4
    // to the end): region list entry k >= 1 is regionNames[k - 1].
    TextList regionNames;
    zNrrn ChargeN02;
    TextList tsN1, tsN2, tsN3, tsN4, tsN5;
    PlateRows tsXN; // tsXNimag, tsXNnoms, tsXNhint

    // Legal persons (aO1, aO2)
    TextList TabO01, TabO02;
    TextList tsO1, tsO2, tsO3, tsO4, tsO5;
    SortedList tsRO1, tsRO2, tsRO3;
    PlateRows tsXO; // tsXOimag, tsXOnoms, tsXOhint

    // Classes (aL1, aL2)
    TextList TabL01, TabL02;
    TextList tsL1, tsL2, tsL3, tsL4, tsL5, tsL6, tsL7, tsL8;
    SortedList tsRL1, tsRL2, tsRL3, tsRL4, tsRL5, tsRL6;
    PlateRows tsXL; // tsXLimag, tsXLnoms, tsXLhint
};

} // namespace orvanel
