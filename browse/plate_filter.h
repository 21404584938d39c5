#pragma once
#include "index/plate_rows.h"

#include <functional>

namespace orvanel {

// How a plate filter has the grid show its plates: the view's rows and, for
// the paged names grid, the page (from 1; the other views pass 1). The plate
// screen binds it to the grid, so that filters and grid know nothing of each
// other.
using ShowPlates = std::function<void(const PlateRows &rows, int page)>;

} // namespace orvanel
