#pragma once
#include "browse/classes_rules.h"
#include "browse/plate_filter_rules.h"
#include "index/index_data.h"

#include <QString>

#include <array>

// What the index load leaves in the drop-down lists and labels of the three
// views, computed from the loaded lists. Each header and plate filter takes
// its own at the load's last step; the site tool's dump prints them.
// Widget-free, like the rest of the views' rules.
namespace orvanel {

// The region lists cbN11 and cbN21: "Toutes les régions", then the region
// names in aN1.txt order; entry 0 selected, even when aN1.txt gave nothing.
ListFill regionListFirstState(const IndexData &data);

// The class lists of either screen, cbL11 ... cbL16 or cbL21 ... cbL26
// (index 0 is level 1): the result lists tsRL1 ... tsRL6, entry 0 selected
// when there is one; levels 3 to 6 disabled when empty (classLevelFill).
std::array<ListFill, kClassLevels> classListsFirstState(const IndexData &data);

// The legal-persons lists and counter.
struct LegalPersonsFirstState {
    ListFill communities; // cbO11 and cbO21: tsRO1
    ListFill rubrics;     // cbO12 and cbO22: tsRO2, enabled even empty
    ListFill towns;       // cbO13: tsRO3, disabled when empty
    QString xlbO04;       // the count of tsRO2: "2 rubrique(s)"
};
LegalPersonsFirstState legalPersonsFirstState(const IndexData &data);

} // namespace orvanel
