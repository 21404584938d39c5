#pragma once
#include "index/plate_rows.h"
#include "index/sorted_list.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvanel {

// One register of aN2.txt.
struct eNrrn {
    QString reg; // region code, 3 characters
    QString gis; // register code, 3 characters
    QString ngi; // register label
};
using zNrrn = QVector<eNrrn>;

// The first state of a drop-down list, as the load leaves it; the main
// window applies it to its widget.
struct ComboState {
    QStringList entries;
    int selected = -1; // from 0; -1 for none
    bool enabled = true;
};

// Everything the index load builds. Names are those the views use.
struct IndexData {
    // Names (aN1, aN2, aN3)
    QStringList tsRN1;
    zNrrn ChargeN02;
    QStringList tsN1, tsN2, tsN3, tsN4, tsN5;
    PlateRows tsXN; // tsXNimag, tsXNnoms, tsXNhint

    // Legal persons (aO1, aO2)
    QStringList TabO01, TabO02;
    QStringList tsO1, tsO2, tsO3, tsO4, tsO5;
    SortedList tsRO1, tsRO2, tsRO3;
    PlateRows tsXO; // tsXOimag, tsXOnoms, tsXOhint

    // Classes (aL1, aL2)
    QStringList TabL01, TabL02;
    QStringList tsL1, tsL2, tsL3, tsL4, tsL5, tsL6, tsL7, tsL8;
    SortedList tsRL1, tsRL2, tsRL3, tsRL4, tsRL5, tsRL6;
    PlateRows tsXL; // tsXLimag, tsXLnoms, tsXLhint

    // First state of the drop-down lists and labels the load fills.
    ComboState cbN11, cbN21;
    ComboState cbO11, cbO12, cbO13, cbO21, cbO22;
    ComboState cbL11, cbL12, cbL13, cbL14, cbL15, cbL16;
    ComboState cbL21, cbL22, cbL23, cbL24, cbL25, cbL26;
    QString xlbO04;

    // The drop-down list state by widget name, or nullptr.
    const ComboState *comboByName(const QString &name) const;
    // Copies the string list of that name (tsRN1, tsN4, TabO01, tsRL2,
    // tsXOimag, ...) into out; false when there is no such list.
    bool stringListByName(const QString &name, QStringList &out) const;
};

} // namespace orvanel
