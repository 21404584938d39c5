#pragma once
// What a drop-down list holds, for widget tests to compare with a list.
#include <QComboBox>
#include <QStringList>

namespace orvanel::testing {

// The texts of every entry, in order.
inline QStringList entries(const QComboBox *combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

} // namespace orvanel::testing
