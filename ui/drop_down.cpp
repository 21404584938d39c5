/*
 * Helpers that turn a QComboBox into an editable drop-down whose typed text only counts once it
 * matches an entry. prepareDropDown installs TypedTextRule on the combo and its edit field, and
 * marks the combo with a property whenever the user types. Enter, or the loss of focus, then runs
 * commitTypedText, which either chooses the matching entry through chooseEntry or puts back the
 * current one. The choose functions select entries from code and emit the same signals a user's
 * choice would.
 */
#include "ui/drop_down.h"

#include "ui/list_completion.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

namespace orvanel {

namespace {

// Set while the edit field holds text the user typed and no rule has read.
const char kTyped[] = "orvanelTypedText";

// Enter and the loss of focus end the typing. Enter never reaches the
// list's own handling, which would choose an entry by rules of its own.
class TypedTextRule : public QObject {
public:
    explicit TypedTextRule(QComboBox *combo) : QObject(combo), m_combo(combo) {}

protected:
    // Enter is swallowed after the commit, so the combo's own Enter handling never runs; every
    // other key passes on.
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            commitTypedText(m_combo);
            return true;
        }
        case QEvent::FocusOut:
            // Focus moving into the popup does not end the typing, so the text stays pending while
            // the list is open.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                commitTypedText(m_combo);
            return false;
        default:
            return false;
        }
    }

private:
    QComboBox *m_combo;
};

} // namespace

bool commitTypedText(QComboBox *combo) {
    QLineEdit *edit = combo->lineEdit();
    // Without the typed mark there is nothing to commit; the mark is cleared before any choice, so
    // a second call does nothing.
    if (!edit || !combo->property(kTyped).toBool())
        return false;
    combo->setProperty(kTyped, false);
    const QString typed = edit->text();
    const int count = combo->count();
    // The first entry equal to the text, ignoring case, wins: typing a lower-case form of an entry
    // chooses that entry.
    for (int i = 0; i < count; ++i) {
        const QString entry = combo->itemText(i);
        if (entry.compare(typed, Qt::CaseInsensitive) != 0)
            continue;
        chooseEntry(combo, i);
        return true;
    }
    const int selected = combo->currentIndex();
    // With no match, the text of the current entry comes back, or the field is emptied when no
    // entry is selected.
    combo->setEditText(selected >= 0 ? combo->itemText(selected) : QString());
    return false;
}

void chooseEntry(QComboBox *combo, int index) {
    combo->setCurrentIndex(index);
    if (combo->isEditable())
        combo->setEditText(combo->itemText(index));
    // setCurrentIndex alone does not emit activated, so both activation signals are sent here; the
    // activated connection in prepareDropDown also clears the typed mark.
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
}

bool chooseAt(QComboBox *combo, int index) {
    if (!combo->isEnabled() || index < 0 || index >= combo->count())
        return false;
    chooseEntry(combo, index);
    return true;
}

bool chooseText(QComboBox *combo, const QString &text) {
    int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An exact match is preferred; the second search falls back to a whole-string match that
    // ignores case.
    if (index < 0)
        index = combo->findText(text, Qt::MatchFixedString);
    return chooseAt(combo, index);
}

bool chooseInTurn(const QList<QComboBox *> &lists, const QList<int> &positions) {
    for (qsizetype i = 0; i < lists.size() && i < positions.size(); ++i) {
        // A negative position skips its list; the first failure stops the loop and leaves the
        // earlier choices made.
        if (positions[i] >= 0 && !chooseAt(lists[i], positions[i]))
            return false;
    }
    return true;
}

bool chooseInTurn(const QList<QComboBox *> &lists, const QStringList &texts) {
    for (qsizetype i = 0; i < lists.size() && i < texts.size(); ++i) {
        if (!chooseText(lists[i], texts[i]))
            return false;
    }
    return true;
}

void prepareDropDown(QComboBox *combo, int visibleRows) {
    combo->setEditable(true);
    // NoInsert keeps typed text from becoming a new entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(visibleRows);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(4);
    auto *view = new QListView(combo);
    // Uniform item sizes and batched layout keep long lists quick to show.
    view->setUniformItemSizes(true);
    view->setLayoutMode(QListView::Batched);
    combo->setView(view);
    auto *model = new QStringListModel(combo);
    combo->setModel(model);
    new ListCompletion(combo);
    auto *rule = new TypedTextRule(combo);
    combo->installEventFilter(rule);
    if (QLineEdit *edit = combo->lineEdit()) {
        edit->installEventFilter(rule);
        QObject::connect(edit, &QLineEdit::textEdited, combo,
                         [combo] { combo->setProperty(kTyped, true); });
        // A choice from the popup replaces whatever was typed.
        QObject::connect(combo, &QComboBox::activated, combo,
                         [combo] { combo->setProperty(kTyped, false); });
    }
}

void setDropDownEntries(QComboBox *combo, const QStringList &entries) {
    auto *model = qobject_cast<QStringListModel *>(combo->model());
    if (!model) {
        model = new QStringListModel(combo);
        combo->setModel(model);
    }
    const QString shown = combo->currentText();
    model->setStringList(entries);
    // The index is reset but the visible text is kept, so refilling the list does not wipe what
    // the user sees.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(shown);
}

QComboBox *makeDropDown(const QString &name, int visibleRows, QWidget *parent) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    QFont f = combo->font();
    f.setPointSize(10);
    combo->setFont(f);
    prepareDropDown(combo, visibleRows);
    return combo;
}

void setDropDownState(QComboBox *combo, const QStringList &entries, int selected, bool enabled) {
    setDropDownEntries(combo, entries);
    combo->setCurrentIndex(selected);
    combo->setEnabled(enabled);
}

void applyListFill(QComboBox *combo, const ListFill &fill) {
    setDropDownState(combo, fill.entries, fill.selected, fill.enabled);
    // Without a selection the edit field is emptied, since setDropDownEntries kept the earlier
    // text.
    if (fill.selected < 0)
        combo->clearEditText();
}

QString chosenText(const QComboBox *combo) {
    const int i = combo->currentIndex();
    return i >= 0 && i < combo->count() ? combo->itemText(i) : QString();
}

void clearAndDisable(QComboBox *combo) {
    setDropDownEntries(combo, {});
    combo->clearEditText();
    combo->setEnabled(false);
    // The combo is repainted at once rather than at the next pass of the event loop.
    combo->repaint();
}

} // namespace orvanel
