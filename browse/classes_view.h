#pragma once
#include "browse/classes_rules.h"

#include <QStringList>

#include <array>

class QComboBox;

// What the two screens' class lists share: reading the six selections and
// putting a cascade's refill into the lists.
namespace orvanel {

using ClassLists = std::array<QComboBox *, kClassLevels>;

// The text of each list's selected entry, empty for a list without one (the
// edit field may show something else while the user types).
QStringList selectedTexts(const ClassLists &lists);

// The lists below the level changed take the cascade's entries, selection and
// enabled state; an emptied lower list also shows an empty edit field.
void applyCascade(const ClassLists &lists, const ClassCascade &cascade);

} // namespace orvanel
