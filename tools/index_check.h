#pragma once
#include "index/index_data.h"

#include <QStringList>

namespace orvanel {

// Everything in a loaded index that would make the client misbehave, one
// readable line per problem ("aO2.txt line 7: ..."), file by file. Empty when
// the index is sound.
//
// Looked for: a file with no lines (did not arrive or is empty) or that is an
// HTML page; fixed-width lines too short for their fields; a register code
// whose characters 2-3 are not its line number in aN2.txt; a register whose
// region is not in aN1.txt; a name entry whose register is not in aN2.txt; a
// legal-persons or classes line whose separator count does not give its
// fields; a combination or classification line that repeats an earlier one
// (ignoring case: its record key finds the earlier line); a link whose fields
// are not decimal numbers, whose field 1 has leading zeros (the load takes
// only the text "1" for the first plates), that points past aO1/aL1 or past
// the name entries, or that breaks the ascending order of field 1.
QStringList findProblems(const IndexData &data);

} // namespace orvanel
