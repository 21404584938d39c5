/*
 * Builds a read-only, two-column table of key lines, bold keys on the left and actions on the
 * right, one row per line.
 */
#include "ui/keys_table.h"

#include <QHeaderView>
#include <QTableWidget>

namespace orvanel {

QTableWidget *makeKeysTable(const QList<KeyLine> &lines, QWidget *parent) {
    // The row count is fixed up front from the lines, so each row is filled below by index.
    auto *table = new QTableWidget(int(lines.size()), 2, parent);
    table->setHorizontalHeaderLabels({QStringLiteral("Touches"), QStringLiteral("Action")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    for (int row = 0; row < int(lines.size()); ++row) {
        // The key item's own font is copied and only boldness changed, keeping the table's family
        // and size.
        auto *keys = new QTableWidgetItem(lines[row].keys);
        QFont bold = keys->font();
        bold.setBold(true);
        keys->setFont(bold);
        table->setItem(row, 0, keys);
        table->setItem(row, 1, new QTableWidgetItem(lines[row].action));
    }
    return table;
}

} // namespace orvanel
