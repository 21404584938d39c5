/*
 * Gives an editable drop-down list a completion pop-up of the entries that contain every typed
 * word. ListCompletion watches the list's model and marks its entries stale on any change; the
 * next edit copies them into ListMatches, which folds them lazily into one text and filters rows
 * by substring. A row picked in the pop-up maps back through Qt::UserRole to the list's own index
 * and is chosen as a pop-up choice would be, while Enter on no picked row hands the typed text to
 * commitTypedText.
 */
#include "ui/list_completion.h"

#include "search/text_fold.h"
#include "ui/drop_down.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include <algorithm>

namespace orvanel {

namespace {

// A string model hands over its whole list at once; any other model is read entry by entry.
QStringList entriesOf(const QComboBox *combo) {
    if (const auto *model = qobject_cast<const QStringListModel *>(combo->model()))
        return model->stringList();
    QStringList entries;
    entries.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

} // namespace

ListMatches::ListMatches(QObject *parent) : QAbstractListModel(parent) {}

void ListMatches::setEntries(const QStringList &entries) {
    // Clearing the offsets forces the next match to fold again, since their size no longer equals
    // the entry count plus one.
    beginResetModel();
    m_entries = entries;
    m_folded.clear();
    m_starts.clear();
    m_rows.clear();
    endResetModel();
}

// Each folded word is followed by one blank, and an entry's start offset is recorded before its
// words; the final push is a sentinel so entry i always has an end. For "Jean Lefèvre" then "Anne"
// the text is "jean lefevre anne " with offsets 0, 13 and 18.
void ListMatches::fold() {
    m_folded.clear();
    m_starts.clear();
    m_starts.reserve(m_entries.size() + 1);
    for (const QString &entry : std::as_const(m_entries)) {
        m_starts.push_back(m_folded.size());
        forEachFoldedToken(entry, [this](QStringView word) {
            m_folded += word;
            m_folded += u' ';
        });
    }
    m_starts.push_back(m_folded.size());
}

// Text with no words yields no rows. Because each entry's slice ends in a blank and typed words
// hold no separator, a word cannot match across two words or two entries; every word must appear
// somewhere in the same entry's slice.
void ListMatches::match(const QString &text) {
    const QStringList words = foldedTokens(text);
    std::vector<int> rows;
    if (!words.isEmpty()) {
        if (m_starts.size() != size_t(m_entries.size()) + 1)
            fold();
        const QStringView folded(m_folded);
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            const QStringView entry = folded.sliced(m_starts[i], m_starts[i + 1] - m_starts[i]);
            if (std::all_of(words.begin(), words.end(),
                            [entry](const QString &word) { return entry.contains(word); }))
                rows.push_back(int(i));
        }
    }
    // The model is reset even when the rows are unchanged, so the pop-up always redraws from the
    // new rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ListMatches::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

// The UserRole value is the row's index in the list's entries, which is what picked chooses.
QVariant ListMatches::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const int entry = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_entries[entry];
    case Qt::UserRole:
        return entry;
    default:
        return {};
    }
}

// The completer shows this model's rows as they are, unfiltered, so matching is done only by
// ListMatches.
ListCompletion::ListCompletion(QComboBox *combo)
    : QObject(combo), m_combo(combo), m_completer(new QCompleter(this)),
      m_matches(new ListMatches(this)) {
    m_completer->setModel(m_matches);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setMaxVisibleItems(combo->maxVisibleItems());
    auto *popup = new QListView;
    popup->setFont(combo->font());
    popup->setUniformItemSizes(true);
    popup->setLayoutMode(QListView::Batched);
    m_completer->setPopup(popup);    // the completer filters the pop-up's keys first ...
    // The filter is installed after setPopup, so it sees the pop-up's key presses before the
    // completer's own filter.
    popup->installEventFilter(this); // ... unless this filter, installed later, takes them
    popup->setObjectName(combo->objectName() + QStringLiteral("Completion"));

    // The list's own completer is removed before the edit field gets this one, so only one pop-up
    // answers typing.
    combo->setCompleter(nullptr);
    QLineEdit *edit = combo->lineEdit();
    edit->setCompleter(m_completer);
    // textEdited comes before the field asks the completer to complete.
    connect(edit, &QLineEdit::textEdited, this, &ListCompletion::typed);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            &ListCompletion::picked);
    // Any change in the list's entries only raises a flag; they are copied and refolded on the
    // next typed text, not on each change.
    const auto changed = [this] { m_entriesChanged = true; };
    QAbstractItemModel *entries = combo->model();
    connect(entries, &QAbstractItemModel::modelReset, this, changed);
    connect(entries, &QAbstractItemModel::rowsInserted, this, changed);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(entries, &QAbstractItemModel::dataChanged, this, changed);
    connect(entries, &QAbstractItemModel::layoutChanged, this, changed);
}

// The flag starts set, so the first typed text loads the entries.
void ListCompletion::typed(const QString &text) {
    if (m_entriesChanged) {
        m_matches->setEntries(entriesOf(m_combo));
        m_entriesChanged = false;
    }
    m_matches->match(text);
}

void ListCompletion::picked(const QModelIndex &index) {
    const int entry = index.data(Qt::UserRole).toInt();
    // The index is checked against the list's current count, since its entries may have changed
    // after the pop-up was filled.
    if (entry >= 0 && entry < m_combo->count())
        chooseEntry(m_combo, entry);
}

// Keys other than Enter and Return go on to the completer and field. Enter on a selected pop-up
// row is also passed on, so the completer emits activated and picked chooses it; otherwise the
// pop-up closes, the typed text is committed by the list's rule, and the key is consumed.
bool ListCompletion::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // An entry the user moved to is picked by the completer; otherwise the
    // typed text goes to the list's rule, as without the pop-up.
    QAbstractItemView *popup = m_completer->popup();
    const QModelIndex current = popup->currentIndex();
    if (current.isValid() && popup->selectionModel()->isSelected(current))
        return false;
    popup->hide();
    commitTypedText(m_combo);
    return true;
}

} // namespace orvanel
