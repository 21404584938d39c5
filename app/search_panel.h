#pragma once
#include "search/search_index.h"

#include <QAbstractListModel>
#include <QFrame>
#include <QFuture>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;

namespace orvanel {

// The hits of one query as the list shows them: each non-empty section's
// heading ("Noms (12)") followed by its hits. Headings can be neither chosen
// nor reached with the arrows. Besides the displayed line, each row tells
// (by role name, for tools that read the list) its "kind" and "level" (the
// driver's words), its "fields" and, for a hit found by sound, the "matched"
// word; a heading row tells "heading".
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        LevelRole,
        FieldsRole,
        MatchedRole,
        HeadingRole,
    };

    explicit SearchResultsModel(QObject *parent = nullptr);

    void setResults(SearchResults results);
    const SearchResults &results() const { return m_results; }

    // The hit a row shows; null for a heading or no row.
    const SearchHit *hitAt(int row) const;
    // The row of the n-th hit (from 0, headings not counted); -1 for none.
    int rowOfHit(qsizetype n) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Where a section's heading stands; -1 when the section is empty.
    std::array<int, kRecordKinds> m_headingRow{};
    int m_rows = 0;
    SearchResults m_results;

    // The section and the hit within it a row shows; hit -1 for the heading.
    std::pair<int, qsizetype> locate(int row) const;
};

// The line a hit shows: a name with its complement, then its register and
// region; a community, its rubric and towns; a classification's levels. A
// hit found by sound ends with the word it sounded like.
QString hitLine(const SearchHit &hit);

// The search box of the window: the field "Rechercher :", the count and
// the list of hits, over the screens, at the top right. Typing searches at
// once; Up and Down move through the hits (from the field too), Enter or a
// click opens one, Escape closes the box and gives the focus back.
class SearchPanel : public QFrame {
    Q_OBJECT
public:
    explicit SearchPanel(QWidget *window);

    // How the searched index is made. It is made at the first query, unless
    // prepareIndex() has started it off the UI thread, which the first query
    // then waits for.
    void setIndexSource(std::function<SearchIndex()> source);
    void prepareIndex();
    bool indexReady() const { return m_index.has_value() || m_pending.isFinished(); }

    // Shown over the window with the focus in the field, its text selected.
    void open();
    // Hidden; the focus goes back to where it was before open().
    void close();
    // Where it stands in its window: the top right, under the view buttons.
    void place();

    // Its controls in Tab order: the field, then the hits.
    QList<QWidget *> focusOrder() const;

    // Searches text now, as typing it does.
    void search(const QString &text);
    SearchResultsModel *results() const { return m_model; }

signals:
    // A hit was opened (the box has closed).
    void hitOpened(const SearchHit &hit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const SearchIndex &index();
    // Searches the field's text.
    void query();
    // Moves the current hit by steps rows (headings skipped), within the list.
    void moveCurrent(int steps);
    void openRow(int row);
    void showCount();

    QLineEdit *m_field = nullptr; // searchField
    QLabel *m_count = nullptr;
    QListView *m_list = nullptr; // searchResults
    SearchResultsModel *m_model = nullptr;
    std::function<SearchIndex()> m_source;
    QFuture<SearchIndex> m_pending;
    std::optional<SearchIndex> m_index;
    QPointer<QWidget> m_returnFocus;
};

} // namespace orvanel
