#include "browse/classes_view.h"

#include "ui/drop_down.h"

#include <QComboBox>

namespace orvanel {

QStringList selectedTexts(const ClassLists &lists) {
    QStringList texts;
    for (QComboBox *combo : lists) {
        const int i = combo->currentIndex();
        texts << (i >= 0 ? combo->itemText(i) : QString());
    }
    return texts;
}

void applyCascade(const ClassLists &lists, const ClassCascade &cascade) {
    for (int level = 1; level <= kClassLevels; ++level) {
        if (!cascade.changes(level))
            continue;
        QComboBox *combo = lists[level - 1];
        const ListFill &fill = cascade.lists[level - 1];
        // The subclass list keeps its edit text; the lower lists are emptied.
        if (level >= 3)
            combo->setEditText(QString());
        setDropDownState(combo, fill.entries, fill.selected, fill.enabled);
    }
}

} // namespace orvanel
