#pragma once
#include <QList>
#include <QRect>
#include <QString>

#include <span>

class QComboBox;
class QLabel;
class QWidget;

namespace orvanel {

class Anchors;

// One caption + drop-down row of a header or filter, as designed. An empty
// label name leaves the caption unnamed; an empty caption, no caption.
struct FieldRow {
    const char *labelName;
    const char16_t *caption;
    const char *comboName;
    QRect label;
    QRect combo;
    int visibleRows;
    int comboEdges; // Anchors edges
    // The caption a screen reader says for a list that shows none (the
    // colon dropped); a list with a caption is called by it.
    const char16_t *accessibleName = nullptr;
};

// A caption as a screen reader names its list: without the colon.
QString accessibleCaption(const QString &caption);

// Shows a count in its label; the count is also the accessible description
// of the list it counts, and a screen reader hears of the change.
void showCount(QLabel *count, QComboBox *counted, const QString &text);

// White, 10 point, right-aligned so that it ends just before its list.
QLabel *makeFieldLabel(const QString &name, const QString &text, QWidget *parent);

// The label's design rectangle, widened when its text needs more room than
// the design font gave it: a right-aligned caption keeps its right edge, any
// other its left edge.
QRect fitCaption(const QLabel *label, QRect design);

// Builds the rows on the panel and returns their drop-down lists in order.
// Each list is named by its caption (its label is its buddy) or by the
// row's accessible name.
QList<QComboBox *> addFieldRows(QWidget *panel, Anchors *anchors, std::span<const FieldRow> rows);

} // namespace orvanel
