/*
 * Builds the caption and drop-down rows of headers and filters and keeps their accessible names
 * and counts in step with what is shown. addFieldRows makes each row's list through makeDropDown,
 * places it and its caption with the panel's Anchors, and names it for screen readers either from
 * its visible caption or from a hidden buddy label. fitCaption widens a caption that outgrew its
 * design rectangle, and showCount mirrors a count label into its list's accessible description.
 */
#include "ui/field_rows.h"

#include "ui/drop_down.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>

namespace orvanel {

QLabel *makeFieldLabel(const QString &name, const QString &text, QWidget *parent) {
    return makeOverlayLabel(name, text, parent, Qt::white, 10, false,
                            Qt::AlignRight | Qt::AlignVCenter);
}

QRect fitCaption(const QLabel *label, QRect design) {
    // Two pixels are added to the text's advance as slack. For example, a right-aligned caption
    // designed at left 20, right 99 (width 80) that needs 100 gets left 99 + 1 - 100 = 0 and keeps
    // its right edge; a left-aligned one keeps left 20 and becomes 100 wide.
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    if (needed <= design.width())
        return design;
    if (label->alignment() & Qt::AlignRight)
        design.setLeft(design.right() + 1 - needed);
    else
        design.setWidth(needed);
    return design;
}

// Trimming again after the colon is dropped also removes the space before a French colon: "Nom :"
// gives "Nom".
QString accessibleCaption(const QString &caption) {
    QString name = caption.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

void showCount(QLabel *count, QComboBox *counted, const QString &text) {
    count->setText(text);
    counted->setAccessibleDescription(text);
    // Setting the description alone does not notify assistive tools; this event tells them it
    // changed.
    QAccessibleEvent changed(counted, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

QList<QComboBox *> addFieldRows(QWidget *panel, Anchors *anchors, std::span<const FieldRow> rows) {
    QList<QComboBox *> combos;
    for (const FieldRow &row : rows) {
        QComboBox *combo = makeDropDown(QLatin1String(row.comboName), row.visibleRows, panel);
        // A null or empty caption falls through to the accessible-name branch, and a row with
        // neither leaves its list with no accessible name.
        if (row.caption && *row.caption) {
            const QString caption = QString::fromUtf16(row.caption);
            QLabel *label = makeFieldLabel(QLatin1String(row.labelName), caption, panel);
            label->setBuddy(combo);
            anchors->place(label, row.label);
            combo->setAccessibleName(accessibleCaption(caption));
        } else if (row.accessibleName) {
            const QString name = accessibleCaption(QString::fromUtf16(row.accessibleName));
            combo->setAccessibleName(name);
            // No caption on screen: a hidden one still labels the list, as
            // screen readers name lists by their label.
            auto *label = new QLabel(name, panel);
            // The hidden label is named after its list, so each row's hidden caption gets a
            // distinct object name.
            label->setObjectName(QLatin1String(row.comboName) + QStringLiteral("Caption"));
            label->setBuddy(combo);
            label->hide();
        }
        // Lists are placed after their captions and appended in row order, so the returned list
        // matches the order of rows.
        anchors->place(combo, row.combo, row.comboEdges);
        combos.append(combo);
    }
    return combos;
}

} // namespace orvanel
