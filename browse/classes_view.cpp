/*
 * Links the widget-free cascade to the six combo boxes: selectedTexts reads the texts in level
 * order for classLevelChanged, and applyCascade writes back only the levels that the cascade
 * refilled.
 */
#include "browse/classes_view.h"

#include "ui/drop_down.h"

#include <QComboBox>

namespace orvanel {

QStringList selectedTexts(const ClassLists &lists) {
    QStringList texts;
    for (QComboBox *combo : lists)
        texts << chosenText(combo);
    return texts;
}

void applyCascade(const ClassLists &lists, const ClassCascade &cascade) {
    for (int level = 1; level <= kClassLevels; ++level) {
        if (!cascade.changes(level))
            continue;
        applyListFill(lists[level - 1], cascade.lists[level - 1]);
    }
}

} // namespace orvanel
