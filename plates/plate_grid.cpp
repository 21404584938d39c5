/*
 * Builds the scrolling grid of plate thumbnails for a view and relays each thumbnail's input as
 * the grid's signals. A build runs beginBuild, a plan from the grid geometry, placeAll, then
 * endBuild; placeAll lists each distinct URL once, fetches them in order through PlateImages and
 * places each thumbnail as soon as its body has come, repainting so they appear one by one. Each
 * Thumbnail carries its plate index as a tag; its clicks, keys and menus become plateChosen,
 * viewerAsked, plateMenuAsked or a focus move among the placed cells. The rows, view and registers
 * kept by the last build also answer plateEntry and shownPlates.
 */
#include "plates/plate_grid.h"

#include "plates/plate_detail.h"
#include "plates/plate_images.h"
#include "plates/plate_viewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace orvanel {

// m_tag is the plate index the grid gives as place.plate; only the grid's current tab stop is
// raised to StrongFocus.
Thumbnail::Thumbnail(int tag, QWidget *parent) : QLabel(parent), m_tag(tag) {
    // Tab reaches the grid's one tab stop (PlateGrid::tabStop); a click or
    // the arrows reach any thumbnail.
    setFocusPolicy(Qt::ClickFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::PointingHandCursor);
}

// The label takes the cell size the placer gave, not the picture's; a null picture sets no pixmap
// and leaves m_hasPicture false, so paintEvent draws the placeholder.
void Thumbnail::setPicture(const QImage &picture, const QSize &size) {
    m_hasPicture = !picture.isNull();
    if (m_hasPicture)
        setPixmap(QPixmap::fromImage(picture));
    resize(size);
}

void Thumbnail::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(event);
}

// A click needs a left press on this thumbnail and a left release still inside it; releasing
// outside, or a press with another button, emits nothing. The flag is cleared on every release.
void Thumbnail::mouseReleaseEvent(QMouseEvent *event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void Thumbnail::mouseDoubleClickEvent(QMouseEvent *event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

// Return or Enter acts whatever the other modifiers, Shift telling the grid to open the viewer.
// Keys that focusMoveForKey maps to a move act only with no modifier or with the keypad modifier
// that keypad keys carry; other keys go to the label.
void Thumbnail::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit entered(event->modifiers() & Qt::ShiftModifier);
        return;
    }
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (const auto move = focusMoveForKey(event->key())) {
            emit moveFocus(*move);
            return;
        }
    }
    QLabel::keyPressEvent(event);
}

// The placeholder painter is ended before QLabel paints, since only one QPainter may be active on
// the widget at a time; the focus outline is drawn last so it lies over the pixmap, inset by 1 so
// its 3-pixel pen stays inside the label.
void Thumbnail::paintEvent(QPaintEvent *event) {
    QPainter p(this);
    if (!m_hasPicture) {
        // A plate whose picture could not be shown still shows its place.
        p.fillRect(rect(), QColor(238, 238, 238));
        p.setPen(QColor(170, 170, 170));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.end();
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter f(this);
        f.setPen(QPen(QColor(0, 90, 200), 3));
        f.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

// The repaint draws the focus outline; focused lets the grid make this thumbnail the one Tab
// reaches.
void Thumbnail::focusInEvent(QFocusEvent *event) {
    QLabel::focusInEvent(event);
    update();
    emit focused();
}

void Thumbnail::focusOutEvent(QFocusEvent *event) {
    QLabel::focusOutEvent(event);
    update();
}

void Thumbnail::contextMenuEvent(QContextMenuEvent *event) {
    emit menuAsked(event->globalPos());
    event->accept();
}

// ---------------------------------------------------------------------------

PlateGrid::PlateGrid(QWidget *parent) : QScrollArea(parent) {
    // The scroll area does not size the content widget: its width follows the viewport in
    // resizeEvent, and each build sets its height through setContentHeight.
    setObjectName(QStringLiteral("scbOUVE"));
    setBackgroundRole(QPalette::Base);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("scbOUVEcontent"));
    m_content->setAutoFillBackground(true);
    m_content->setPalette(p);
    m_content->setBackgroundRole(QPalette::Base);
    setWidget(m_content);
    setContentHeight(0);
    // The thumbnails take the focus, not the box around them.
    setFocusPolicy(Qt::NoFocus);
}

// StrongFocus includes TabFocus, so this finds the thumbnail makeTabStop last raised, or the first
// one placed; nullptr while the grid is empty.
QWidget *PlateGrid::tabStop() const {
    for (Thumbnail *thumb : m_thumbs) {
        if (thumb->focusPolicy() & Qt::TabFocus)
            return thumb;
    }
    return nullptr;
}

// Only thumb gets StrongFocus, so Tab enters the grid at one thumbnail and the arrows move inside
// it.
void PlateGrid::makeTabStop(Thumbnail *thumb) {
    for (Thumbnail *other : m_thumbs)
        other->setFocusPolicy(other == thumb ? Qt::StrongFocus : Qt::ClickFocus);
}

PlateGrid::~PlateGrid() = default;

void PlateGrid::setImages(PlateImages *images) {
    m_images = images;
}

QString PlateGrid::contentBase() const {
    return m_images ? m_images->contentBase() : QString();
}

// Only the width follows the viewport; the height stays what the last build set.
void PlateGrid::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    m_content->resize(viewport()->width(), m_content->height());
}

void PlateGrid::setContentHeight(int height) {
    m_content->resize(viewport()->width(), height);
}

// Every direct child of the content widget is deleted, newest first, and the thumbnail and cell
// lists are emptied with them.
void PlateGrid::clearThumbnails() {
    m_thumbs.clear();
    m_cells.clear();
    const QList<QWidget *> children =
        m_content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        delete *it;
}

// The wait cursor set here is restored by endBuild; the rows and register table are copied so
// later lookups by plate index use the rows this grid was built from.
void PlateGrid::beginBuild(View view, const PlateRows &rows, const zNrrn &registers) {
    // No scrolling and no clicks while the grid is built.
    setEnabled(false);
    clearThumbnails();
    setContentHeight(0);
    verticalScrollBar()->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_view = view;
    m_rows = rows;
    m_registers = registers;
}

void PlateGrid::endBuild() {
    // Enabled again whatever happened, so that the thumbnails placed can be clicked.
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    emit built();
}

QString PlateGrid::hintOf(int plate) const {
    if (m_view == View::Names)
        return namesPlateDescription(m_rows, plate, m_registers);
    return platePlainDescription(m_rows, plate);
}

// A lines count under 1 throws before anything is placed, so the page stays empty and endBuild
// still runs. m_nLig starts as the lines asked; placeAll replaces it with the rows actually
// placed.
void PlateGrid::N2_Affichage(const PlateRows &rows, int page, int lines, const zNrrn &registers) {
    beginBuild(View::Names, rows, registers);
    try {
        m_lgu = plates::usableWidth(width());
        m_nCol = plates::columnCount(width());
        const int linesPerPage = lines;
        if (linesPerPage < 1)
            throw PlateImageError("Aucun nombre de lignes choisi.");
        m_nLig = linesPerPage;
        const plates::GridPlan plan =
            plates::planNamesGrid(width(), linesPerPage, page, int(rows.size()));
        setContentHeight(plan.scrollHeight);
        // m_next, when set, is enabled only when the plan says so.
        if (m_next)
            m_next->setEnabled(plan.nextEnabled);
        placeAll(plan);
        // The next page comes while the user looks at this one.
        if (m_images) {
            // Page + 1 is planned only to list its URLs for prefetch; an empty plan asks for
            // nothing.
            const plates::GridPlan next =
                plates::planNamesGrid(width(), linesPerPage, page + 1, int(rows.size()));
            if (next.count() > 0)
                m_images->prefetch(pageUrls(next).urls);
        }
    } catch (const std::exception &) {
        // A build that cannot go on ends here, keeping what it placed.
    }
    endBuild();
}

void PlateGrid::L2_Affichage(const PlateRows &rows) {
    buildAllPlates(View::Classes, rows);
}

void PlateGrid::O2_Affichage(const PlateRows &rows) {
    buildAllPlates(View::LegalPersons, rows);
}

// No pages here: the whole list is planned at once, and the plan's own usable width, columns and
// rows are stored.
void PlateGrid::buildAllPlates(View view, const PlateRows &rows) {
    // The register table stays: these plates' references take their label from it.
    beginBuild(view, rows, m_registers);
    try {
        const plates::GridPlan plan = plates::planAllPlatesGrid(width(), int(rows.size()));
        m_lgu = plan.usableWidth;
        m_nCol = plan.columns;
        m_nLig = plan.rows;
        setContentHeight(plan.scrollHeight);
        placeAll(plan);
    } catch (const std::exception &) {
        // As the names build: what was placed stays, the grid is enabled again.
    }
    endBuild();
}

// urlOf has one entry per plate of the plan, the index of its URL in urls: thumbnail URLs a, b, a
// give urls [a, b] and urlOf [0, 1, 0]. The first plate's full-size URL is added last unless
// already listed, fetched with the page but used by no thumbnail.
PlateGrid::PageUrls PlateGrid::pageUrls(const plates::GridPlan &plan) const {
    // Several names may share one plate: each URL is asked once a build.
    PageUrls page;
    QHash<QString, int> unique;
    page.urlOf.reserve(plan.count());
    const auto want = [&](const QString &url) {
        const auto it = unique.constFind(url);
        if (it != unique.constEnd())
            return it.value();
        unique.insert(url, int(page.urls.size()));
        page.urls << url;
        return int(page.urls.size()) - 1;
    };
    const QString base = contentBase();
    for (int i = plan.start; i < plan.end; ++i)
        page.urlOf.push_back(want(base + plates::thumbnailPath(m_rows.imag.value(i))));
    // The first plate's full-size image comes in the same run, for the detail panel.
    if (plan.count() > 0)
        want(base + plates::fullSizePath(m_rows.imag.value(plan.firstPlate)));
    return page;
}

void PlateGrid::placeAll(const plates::GridPlan &plan) {
    const int count = plan.count();
    const PageUrls page = pageUrls(plan);
    const QStringList &urls = page.urls;
    const std::vector<int> &urlOf = page.urlOf;

    plates::GridPlacer placer(plan);
    std::vector<QByteArray> bodies(urls.size());
    int next = 0; // the next plate of the page to place
    // Places the next plate in page order: decodes its body, lets the placer position and size its
    // cell from the picture (0 x 0 when none), then creates the Thumbnail with tooltip, accessible
    // name and connections.
    const auto placeNext = [&] {
        const QImage picture = decodeThumbnail(bodies[urlOf[next]]);
        ++next;
        const plates::ThumbnailPlace place = placer.place(picture.isNull() ? 0 : picture.width(),
                                                          picture.isNull() ? 0 : picture.height());
        auto *thumb = new Thumbnail(place.plate, m_content);
        thumb->setObjectName(plates::thumbnailName(place.cell));
        thumb->setPicture(picture, place.rect.size());
        thumb->move(place.rect.topLeft());
        const QString hint = hintOf(place.plate);
        thumb->setToolTip(hint);
        thumb->setAccessibleName(hint);
        const int plate = place.plate;
        // Click chooses, double-click opens the viewer, Enter chooses and Shift+Enter opens the
        // viewer; each lambda captures the plate index by value.
        connect(thumb, &Thumbnail::clicked, this, [this, plate] { emit plateChosen(plate); });
        connect(thumb, &Thumbnail::doubleClicked, this, [this, plate] { emit viewerAsked(plate); });
        connect(thumb, &Thumbnail::entered, this, [this, plate](bool withShift) {
            if (withShift)
                emit viewerAsked(plate);
            else
                emit plateChosen(plate);
        });
        connect(thumb, &Thumbnail::menuAsked, this,
                [this, plate](QPoint at) { emit plateMenuAsked(plate, at); });
        connect(thumb, &Thumbnail::moveFocus, this,
                [this, thumb](FocusMove move) { moveFocusFrom(thumb, move); });
        connect(thumb, &Thumbnail::focused, this, [this, thumb] { makeTabStop(thumb); });
        // The first thumbnail placed is the tab stop until focus moves elsewhere.
        if (m_thumbs.empty())
            thumb->setFocusPolicy(Qt::StrongFocus);
        thumb->show();
        m_thumbs.push_back(thumb);
        // A wide thumbnail counts as two cells for focus moves, except in the last column, where
        // it counts as one.
        const bool twoCells = place.wide && place.column != plan.columns - 1;
        m_cells.push_back({place.cell, twoCells ? 2 : 1});
        // The thumbnails appear one after the other while the next ones arrive.
        viewport()->repaint();
    };
    // URLs arrive in list order, which is the order of first use: every
    // plate whose URL has come can be placed.
    const auto deliver = [&](int k, const FetchedBody &fetched) {
        // With urlOf [0, 1, 0, 2]: body 0 places plate 0 and stops at plate 1; body 1 places
        // plates 1 and 2; body 2 places plate 3. Each plate waits for its own URL's body; an empty
        // or undecodable one still places it, with the placeholder.
        bodies[k] = fetched.body;
        while (next < count && urlOf[next] <= k)
            placeNext();
    };
    if (m_images) {
        m_images->fetchInOrder(urls, deliver);
    } else {
        // Nowhere to fetch from: every plate keeps its place, without picture.
        while (next < count)
            placeNext();
    }
    // After the fetch, the placer's height and row count replace the planned ones.
    setContentHeight(placer.scrollHeight());
    m_nLig = placer.rows();

    // -1 tells listeners the page has no plate.
    emit pagePlaced(count > 0 ? plan.firstPlate : -1);
}

// m_cells follows m_thumbs index for index, which focusTarget relies on; with no column, or a
// target outside the thumbnails, focus stays.
void PlateGrid::moveFocusFrom(Thumbnail *from, FocusMove move) {
    const auto it = std::find(m_thumbs.begin(), m_thumbs.end(), from);
    if (it == m_thumbs.end() || m_nCol < 1)
        return;
    const int target = focusTarget(m_cells, m_nCol, int(it - m_thumbs.begin()), move);
    if (target >= 0 && target < int(m_thumbs.size())) {
        // ensureWidgetVisible scrolls the area so the newly focused thumbnail is in view.
        m_thumbs[target]->setFocus(Qt::TabFocusReason);
        ensureWidgetVisible(m_thumbs[target]);
    }
}

// Uses the rows, view and register table of the last build, so plate indexes refer to those rows.
PlateEntry PlateGrid::plateEntry(int plate) const {
    return orvanel::plateEntry(m_rows, plate, m_view, m_registers);
}

// In placement order; each description is the tooltip given at build time, the text shown for that
// thumbnail.
std::vector<PlateEntry> PlateGrid::shownPlates() const {
    std::vector<PlateEntry> entries;
    entries.reserve(m_thumbs.size());
    for (const Thumbnail *thumb : m_thumbs) {
        PlateEntry entry = plateEntry(thumb->tag());
        entry.description = thumb->toolTip();
        entries.push_back(entry);
    }
    return entries;
}

} // namespace orvanel
