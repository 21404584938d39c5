#pragma once
#include "ui/list_fill.h"

#include <QComboBox>
#include <QStringList>

namespace orvanel {

// What the list's pop-up does when the user picks an entry: it becomes the
// selected entry, the edit field shows it, and activated() is emitted, which
// runs the list's handler.
void chooseEntry(QComboBox *combo, int index);
// The same, when the list is enabled and has that entry; whether it did.
bool chooseAt(QComboBox *combo, int index);
// Chooses the entry written as text, else the first equal to it with letter
// case ignored; whether one was chosen (an enabled list that has it).
bool chooseText(QComboBox *combo, const QString &text);

// Chooses in turn, as a user does by hand: entry positions[i] of lists[i],
// each list as the previous choice's handler left it; a negative position
// leaves its list as it stands. Stops at the first entry that cannot be
// chosen; whether every one was.
bool chooseInTurn(const QList<QComboBox *> &lists, const QList<int> &positions);
// The same with texts, each found as chooseText finds it (a row's empty
// level stops there, unless its list offers an empty entry).
bool chooseInTurn(const QList<QComboBox *> &lists, const QStringList &texts);

// Makes a drop-down list fit for very long lists (150,000 names): entries held
// by one string model, popup rows of one height, width not measured from the
// entries, typed text never inserted but read by commitTypedText, and a
// pop-up of the entries holding the typed words (ListCompletion).
void prepareDropDown(QComboBox *combo, int visibleRows);

// The one rule for text the user types in a list, run on Enter and when the
// list loses focus: text equal to an entry, letter case ignored, selects the
// first such entry and emits activated() as a choice from the popup would;
// any other text is dropped and the list shows its selected entry again (an
// empty field when none is selected). Returns whether an entry was chosen.
// Does nothing when nothing was typed since the last choice.
bool commitTypedText(QComboBox *combo);

// Replaces every entry in one go. Like the selection screens expect, no entry
// is selected afterwards and the text in the edit field stays as it was.
// Never runs the list's change handler (handlers are bound to activated()).
void setDropDownEntries(QComboBox *combo, const QStringList &entries);

// A new prepared drop-down list in the 10-point font every list uses.
QComboBox *makeDropDown(const QString &name, int visibleRows, QWidget *parent);

// Entries, selection and enabled state at once, as a view's first state sets them.
void setDropDownState(QComboBox *combo, const QStringList &entries, int selected,
                      bool enabled = true);

// The glue between the views' rules and their lists, the same for every
// header and plate filter.

// Puts a rule's result into a list: entries, selection, enabled state; the
// edit field shows the selected entry, or nothing when none is selected.
void applyListFill(QComboBox *combo, const ListFill &fill);
// The text of the chosen entry; empty when none is chosen (whatever the
// edit field shows while the user types).
QString chosenText(const QComboBox *combo);
// No entries, an empty edit field, disabled, and drawn so at once (before a
// long task that follows).
void clearAndDisable(QComboBox *combo);

} // namespace orvanel
