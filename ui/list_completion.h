#pragma once
#include <QAbstractListModel>
#include <QObject>
#include <QStringList>

#include <vector>

class QComboBox;
class QCompleter;

namespace orvanel {

// The entries of a drop-down list that hold every typed word, in list order.
// Entries and words are folded as the search folds them (accents, case and
// ligatures ignored, any other character a separator); a word matches
// anywhere inside an entry's folded text ("lefe" finds "Jean Lefèvre",
// "evre" too). No word, no entry.
class ListMatches : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ListMatches(QObject *parent = nullptr);

    // The list's entries; folded again only when they change.
    void setEntries(const QStringList &entries);
    // The rows of the entries holding every word of text.
    void match(const QString &text);

    // The list entry a row of this model stands for.
    int entryOf(int row) const { return m_rows[row]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // The folded words of every entry, joined by blanks, one entry after the
    // other in one text: entry i is m_folded[m_starts[i], m_starts[i + 1]).
    // Made at the first match after the entries change.
    void fold();

    QStringList m_entries;
    QString m_folded;
    std::vector<qsizetype> m_starts;
    std::vector<int> m_rows;
};

// Completion in an editable drop-down list: as the user types, a pop-up
// offers the entries that hold every typed word (ListMatches). Picking one
// from the pop-up is a choice from the list: it becomes the selected entry
// and activated() is emitted, so the list's handler runs. Enter with no
// pop-up entry picked leaves the typed text to the list's own rule.
class ListCompletion : public QObject {
    Q_OBJECT
public:
    // Replaces the list's own completion; the list must be editable. Owned
    // by the list.
    explicit ListCompletion(QComboBox *combo);

    QCompleter *completer() const { return m_completer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typed(const QString &text);
    void picked(const QModelIndex &index);

    QComboBox *m_combo;
    QCompleter *m_completer;
    ListMatches *m_matches;
    bool m_entriesChanged = true;
};

} // namespace orvanel
