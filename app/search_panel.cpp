/*
 * Turns a search index's hits into a list the user can browse and open. SearchPanel owns the
 * field, the count label and a list view over SearchResultsModel. Each edit of the field runs
 * query(), which gets the index lazily through index() (waiting on a background build if
 * prepareIndex() started one) and hands its results to the model. The model flattens the results
 * into rows: each non-empty section's heading followed by its hits. HitDelegate draws those rows
 * from the pieces hitPieces() gives. The panel's event filter drives the list from the keyboard,
 * and openRow() emits hitOpened with a copy of the chosen hit.
 */
#include "app/search_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace orvanel {

namespace {

// How a piece of a hit's line is drawn.
enum class Tone { Main, Plain, Quiet, Matched };

struct Piece {
    QString text;
    Tone tone;
};

// Splits a hit into styled pieces that, read in order, give its line. For a name with fields {"A",
// "B", "", "C"} the pieces are "A" (Main), ", B" (Plain) and " — C" (Quiet); the empty field is
// dropped by joined.
QList<Piece> hitPieces(const SearchHit &hit) {
    QList<Piece> pieces;
    const QStringList f = hit.fields();
    // Every non-empty field from `from`, each after sep.
    const auto joined = [&](qsizetype from, const QString &sep) {
        QStringList parts;
        for (qsizetype i = from; i < f.size(); ++i) {
            if (!f[i].isEmpty())
                parts << f[i];
        }
        return parts.join(sep);
    };
    switch (hit.kind()) {
    case RecordKind::Name: {
        pieces << Piece{f.value(0), Tone::Main};
        if (!f.value(1).isEmpty())
            pieces << Piece{QStringLiteral(", ") + f.value(1), Tone::Plain};
        const QString where = joined(2, QStringLiteral(", "));
        if (!where.isEmpty())
            pieces << Piece{QStringLiteral(" — ") + where, Tone::Quiet};
        break;
    }
    case RecordKind::Community: {
        pieces << Piece{f.value(0), Tone::Main};
        const QString rest = joined(1, QStringLiteral(" — "));
        if (!rest.isEmpty())
            pieces << Piece{QStringLiteral(" — ") + rest, Tone::Plain};
        break;
    }
    case RecordKind::Classification:
        pieces << Piece{joined(0, QStringLiteral(" › ")), Tone::Plain};
        break;
    }
    // The sound-alike word is added only for SoundsLike hits that carry one, whatever the kind.
    if (hit.level() == MatchLevel::SoundsLike && !hit.matchedToken().isEmpty())
        pieces << Piece{QStringLiteral("   ≈ ") + hit.matchedToken(), Tone::Matched};
    return pieces;
}

// Draws a heading in bold on a tinted band, a hit piece by piece.
class HitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Rows with no hit are headings; they are drawn without selection or focus marks because
    // flags() never lets them be selected.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const auto *model = qobject_cast<const SearchResultsModel *>(index.model());
        const SearchHit *hit = model ? model->hitAt(index.row()) : nullptr;
        painter->save();
        QRect r = option.rect;
        if (!hit) {
            // Headings cannot be chosen, yet read as plainly as the hits.
            painter->fillRect(r, QColor(0, 0, 128, 24));
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(QColor(0, 0, 128));
            painter->drawText(r.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              index.data().toString());
            painter->restore();
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(r, option.palette.color(QPalette::Highlight));
        const QColor text =
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        QColor quiet = text;
        quiet.setAlpha(selected ? 220 : 150);
        // Pieces are laid left to right from an 18-pixel indent, so hits sit under their heading's
        // text. Each piece is elided to the width still free. Once a piece is cut, x reaches right
        // and the loop stops.
        int x = r.left() + 18;
        const int right = r.right() - 6;
        for (const Piece &piece : hitPieces(*hit)) {
            if (x >= right)
                break;
            QFont font = option.font;
            font.setBold(piece.tone == Tone::Main);
            font.setItalic(piece.tone == Tone::Matched);
            painter->setFont(font);
            painter->setPen(piece.tone == Tone::Quiet || piece.tone == Tone::Matched ? quiet
                                                                                     : text);
            const QFontMetrics metrics(font);
            const QString shown = metrics.elidedText(piece.text, Qt::ElideRight, right - x);
            painter->drawText(QRect(x, r.top(), right - x, r.height()),
                              Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
            x += metrics.horizontalAdvance(shown);
        }
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(text, 1, Qt::DotLine));
            painter->drawRect(r.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }

    // One fixed height for every row, which lets setUniformItemSizes in the panel rely on a single
    // hint; the width of 200 only matters for the list's own size hint.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override {
        return QSize(200, QFontMetrics(option.font).height() + 6);
    }
};

// French wording: 0 gives "Aucun résultat", 1 gives "1 résultat", 5 gives "5 résultats".
QString countText(qsizetype n) {
    if (n == 0)
        return QStringLiteral("Aucun résultat");
    return QString::number(n) +
           (n == 1 ? QStringLiteral(" résultat") : QStringLiteral(" résultats"));
}

} // namespace

// The same text the delegate draws, without the styles; the model uses it for display,
// accessibility and tooltips.
QString hitLine(const SearchHit &hit) {
    QString line;
    for (const Piece &piece : hitPieces(hit))
        line += piece.text;
    return line;
}

// ------------------------------------------------------------ the model

SearchResultsModel::SearchResultsModel(QObject *parent) : QAbstractListModel(parent) {
    // Every section starts with no heading, so locate() finds nothing before the first
    // setResults().
    m_headingRow.fill(-1);
}

// Gives each non-empty section a heading row followed by its hits. With 3 names, no communities
// and 2 classifications, the headings stand at rows 0, -1 and 4, and m_rows is 7.
void SearchResultsModel::setResults(SearchResults results) {
    beginResetModel();
    m_results = std::move(results);
    m_rows = 0;
    for (const SearchSection &section : m_results.sections()) {
        if (section.hits.isEmpty()) {
            m_headingRow[int(section.kind)] = -1;
            continue;
        }
        m_headingRow[int(section.kind)] = m_rows;
        m_rows += 1 + int(section.hits.size());
    }
    endResetModel();
}

// Scans the kinds from the last one down and takes the first heading at or before row. With
// headings at 0 and 4, row 5 gives {2, 0}, row 4 gives {2, -1} (the heading) and row 2 gives {0,
// 1}.
std::pair<int, qsizetype> SearchResultsModel::locate(int row) const {
    for (int k = kRecordKinds - 1; k >= 0; --k) {
        if (m_headingRow[k] >= 0 && row >= m_headingRow[k])
            return {k, qsizetype(row) - m_headingRow[k] - 1};
    }
    return {-1, -1};
}

const SearchHit *SearchResultsModel::hitAt(int row) const {
    if (row < 0 || row >= m_rows)
        return nullptr;
    const auto [kind, hit] = locate(row);
    if (kind < 0 || hit < 0)
        return nullptr;
    return &m_results.sections()[kind].hits[hit];
}

// Skips sections by subtracting their sizes, so empty sections are passed without a row. With
// sizes 3, 0 and 2, n = 3 lands in the third section at row 4 + 1 + 0 = 5.
int SearchResultsModel::rowOfHit(qsizetype n) const {
    if (n < 0)
        return -1;
    for (const SearchSection &section : m_results.sections()) {
        if (n < section.hits.size())
            return m_headingRow[int(section.kind)] + 1 + int(n);
        n -= section.hits.size();
    }
    return -1;
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const SearchHit *hit = hitAt(index.row());
    // A heading answers only its text and HeadingRole; every other role is empty.
    if (!hit) {
        const auto [kind, unused] = locate(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return m_results.sections()[kind].heading();
        case HeadingRole:
            return true;
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return hitLine(*hit);
    case KindRole:
        return kindName(hit->kind());
    case LevelRole:
        return levelName(hit->level());
    case FieldsRole:
        return hit->fields();
    case MatchedRole:
        return hit->matchedToken();
    case HeadingRole:
        return false;
    default:
        return {};
    }
}

Qt::ItemFlags SearchResultsModel::flags(const QModelIndex &index) const {
    // A heading is neither chosen nor reached by the arrows.
    return hitAt(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Keeps Qt's default names and adds the custom roles, so tools reading the list by role name can
// find them.
QHash<int, QByteArray> SearchResultsModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(KindRole, "kind");
    names.insert(LevelRole, "level");
    names.insert(FieldsRole, "fields");
    names.insert(MatchedRole, "matched");
    names.insert(HeadingRole, "heading");
    return names;
}

// ------------------------------------------------------------ the panel

SearchPanel::SearchPanel(QWidget *window) : QFrame(window) {
    setObjectName(QStringLiteral("searchPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(247, 247, 247));
    setPalette(p);

    auto *caption = new QLabel(QStringLiteral("Rechercher :"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(QStringLiteral("Nom, communauté ou classement"));
    m_field->setClearButtonEnabled(true);
    m_field->setAccessibleName(QStringLiteral("Rechercher"));
    caption->setBuddy(m_field);
    auto *closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("searchClose"));
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton->setAutoRaise(true);
    closeButton->setToolTip(QStringLiteral("Fermer la recherche (Échap)"));
    closeButton->setAccessibleName(QStringLiteral("Fermer la recherche"));
    // Kept out of the Tab chain so that Tab moves only between the field and the list, as
    // focusOrder() states.
    closeButton->setFocusPolicy(Qt::NoFocus);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("searchCount"));

    m_model = new SearchResultsModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("searchResults"));
    m_list->setAccessibleName(QStringLiteral("Résultats de la recherche"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new HitDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setLayoutMode(QListView::Batched);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(m_field, 1);
    top->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_count);
    layout->addWidget(m_list, 1);

    connect(m_field, &QLineEdit::textChanged, this, &SearchPanel::query);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) { openRow(i.row()); });
    connect(closeButton, &QToolButton::clicked, this, &SearchPanel::close);
    // Both the field and the list are filtered, so the arrows, page keys, Enter and Escape act the
    // same whichever of them has the focus.
    m_field->installEventFilter(this);
    m_list->installEventFilter(this);
    // A click elsewhere in the window puts the box away.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Focus moving to another top-level window does not hide the box. Focus moving to the
        // panel itself or one of its children does not hide it either.
        if (isVisible() && now && now != this && !isAncestorOf(now) &&
            now->window() == this->window())
            hide();
    });
    hide();
}

// Drops both the pending build and the built index, so the next query or prepareIndex() uses the
// new source.
void SearchPanel::setIndexSource(std::function<SearchIndex()> source) {
    m_source = std::move(source);
    m_pending = {};
    m_index.reset();
}

void SearchPanel::prepareIndex() {
    // Starts the background build at most once: not when an index is already built or pending, and
    // not without a source.
    if (!m_index && !m_pending.isValid() && m_source)
        m_pending = QtConcurrent::run(m_source);
}

const SearchIndex &SearchPanel::index() {
    if (!m_index) {
        // The first query after prepareIndex() blocks until the background build ends. Without
        // one, the index is built on the calling thread, and with no source at all it stays
        // default-built.
        if (m_pending.isValid())
            m_index = m_pending.result(); // waits for it
        else if (m_source)
            m_index = m_source();
        else
            m_index.emplace(); // nothing loaded: nothing found
    }
    return *m_index;
}

void SearchPanel::place() {
    const QWidget *w = parentWidget();
    if (!w)
        return;
    // Caps the size at 760 × 540 and keeps an 8-pixel right margin. In a 1000-pixel-wide window
    // the box is 760 wide at x = 232; in a 600-pixel one it is 584 wide at x = 8.
    const int width = qMin(760, w->width() - 16);
    const int height = qMin(540, w->height() - 44);
    setGeometry(w->width() - width - 8, 36, width, height);
}

void SearchPanel::open() {
    QWidget *focus = QApplication::focusWidget();
    // The return target is taken only when the box opens from hidden, so calling open() again
    // while it is shown keeps the first target.
    if (!isVisible())
        m_returnFocus = focus && !isAncestorOf(focus) ? focus : nullptr;
    place();
    show();
    raise();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void SearchPanel::close() {
    hide();
    // The focus goes back only to a widget that still exists (QPointer) and is still shown.
    if (m_returnFocus && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    m_returnFocus = nullptr;
}

void SearchPanel::search(const QString &text) {
    // Setting equal text emits no textChanged, so that case queries directly; otherwise the query
    // would run twice.
    if (m_field->text() != text)
        m_field->setText(text); // queries through textChanged
    else
        query();
}

void SearchPanel::query() {
    const QString text = m_field->text();
    m_model->setResults(index().find(text));
    showCount();
    // The first hit becomes current so Enter opens it at once. With no hits, the current index is
    // left as it is.
    const int first = m_model->rowOfHit(0);
    if (first >= 0)
        m_list->setCurrentIndex(m_model->index(first));
    m_list->scrollToTop();
}

void SearchPanel::showCount() {
    // A blank or all-space field shows nothing rather than "Aucun résultat".
    if (m_field->text().trimmed().isEmpty()) {
        m_count->clear();
        return;
    }
    m_count->setText(countText(m_model->results().count()));
}

void SearchPanel::moveCurrent(int steps) {
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    // With no current row the walk starts at -1, so Down reaches the first hit and Up does
    // nothing.
    int row = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    const int direction = steps < 0 ? -1 : 1;
    int target = row;
    // Only hit rows count as steps, and headings are passed over. With rows heading, hit, hit,
    // heading, hit and the current row at 2, one step down lands on row 4. At either end the walk
    // stops on the last hit it reached.
    for (int moved = 0, r = row; moved < std::abs(steps);) {
        r += direction;
        if (r < 0 || r >= rows)
            break;
        if (m_model->hitAt(r)) {
            target = r;
            ++moved;
        }
    }
    if (target >= 0 && target != row)
        m_list->setCurrentIndex(m_model->index(target));
}

void SearchPanel::openRow(int row) {
    const SearchHit *hit = m_model->hitAt(row);
    if (!hit)
        return;
    const SearchHit chosen = *hit; // the model may change while it opens
    hide();
    // Clearing the return target means the focus stays wherever the receivers of hitOpened put it.
    m_returnFocus = nullptr;
    emit hitOpened(chosen);
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The hits a page of the list shows, less one.
    const auto page = [this] {
        // The number of whole rows in the viewport, less one, and at least 1. A 300-pixel viewport
        // with 20-pixel rows pages by 14 hits.
        return qMax(1, m_list->viewport()->height() / qMax(1, m_list->sizeHintForRow(0)) - 1);
    };
    switch (key->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An invalid current index gives row -1, which openRow() ignores.
        openRow(m_list->currentIndex().row());
        return true;
    case Qt::Key_Down:
        moveCurrent(1);
        return true;
    case Qt::Key_Up:
        moveCurrent(-1);
        return true;
    case Qt::Key_PageDown:
        moveCurrent(page());
        return true;
    case Qt::Key_PageUp:
        moveCurrent(-page());
        return true;
    default:
        // Other keys are not consumed, so typing still reaches the field and edits it.
        return false;
    }
}

QList<QWidget *> SearchPanel::focusOrder() const {
    return {m_field, m_list};
}

} // namespace orvanel
