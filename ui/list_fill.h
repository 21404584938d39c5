#pragma once
#include <QString>
#include <QStringList>

namespace orvanel {

// What a drop-down list shows: its entries, the one selected and whether it
// can be used. The views' rules compute it without widgets; the glue of
// drop_down.h puts it into a list.
struct ListFill {
    QStringList entries;
    int selected = -1; // from 0; -1 for none
    bool enabled = true;

    // The text of the selected entry, empty when none is selected.
    QString selectedText() const {
        return selected >= 0 && selected < entries.size() ? entries[selected] : QString();
    }
};

} // namespace orvanel
