#include "ui/field_rows.h"

#include "ui/drop_down.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLabel>

namespace orvanel {

QLabel *makeFieldLabel(const QString &name, const QString &text, QWidget *parent) {
    return makeOverlayLabel(name, text, parent, Qt::white, 10, false,
                            Qt::AlignRight | Qt::AlignVCenter);
}

QRect fitCaption(const QLabel *label, QRect design) {
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    if (needed <= design.width())
        return design;
    if (label->alignment() & Qt::AlignRight)
        design.setLeft(design.right() + 1 - needed);
    else
        design.setWidth(needed);
    return design;
}

QList<QComboBox *> addFieldRows(QWidget *panel, Anchors *anchors, std::span<const FieldRow> rows) {
    QList<QComboBox *> combos;
    for (const FieldRow &row : rows) {
        if (row.caption && *row.caption)
            anchors->place(makeFieldLabel(QLatin1String(row.labelName),
                                          QString::fromUtf16(row.caption), panel),
                           row.label);
        QComboBox *combo = makeDropDown(QLatin1String(row.comboName), row.visibleRows, panel);
        anchors->place(combo, row.combo, row.comboEdges);
        combos.append(combo);
    }
    return combos;
}

} // namespace orvanel
