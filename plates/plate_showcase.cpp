/*
 * Connects the plate grid, the detail panel and the image service. Grid signals for a placed page,
 * a chosen plate and a viewer request either fill the detail panel or open a PlateViewer.
 * Context-menu requests from the grid and the detail panel build a PlateKeeper menu for the plate
 * concerned. The keeper is created on the grid in the constructor, and its failures come out as
 * this object's failed signal. Menus and the viewer need the image service, which is held through
 * a QPointer, so they are skipped once it is gone.
 */
#include "plates/plate_showcase.h"

#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "plates/plate_images.h"
#include "plates/plate_keeping.h"

#include <QMenu>

namespace orvanel {

PlateShowcase::PlateShowcase(PlateGrid *grid, PlateDetail *detail, PlateImages *images,
                             QObject *parent)
    : QObject(parent), m_grid(grid), m_detail(detail), m_images(images) {
    setObjectName(QStringLiteral("plateShowcase"));
    // A negative index from pagePlaced means the page has no plate to show.
    connect(m_grid, &PlateGrid::pagePlaced, this, &PlateShowcase::showFirst);
    connect(m_grid, &PlateGrid::plateChosen, this, &PlateShowcase::showChosen);
    connect(m_grid, &PlateGrid::viewerAsked, this, &PlateShowcase::openViewer);
    connect(m_detail, &PlateDetail::fullSizeDoubleClicked, this,
            &PlateShowcase::openViewerOnDetail);
    // Their failures are told as the plate screen's others are.
    m_keeper = new PlateKeeper(m_grid, this);
    connect(m_keeper, &PlateKeeper::failed, this, &PlateShowcase::failed);
    // plateMenu and detailMenu return null when there is no image service, no code or an index out
    // of range; then no menu pops up.
    connect(m_grid, &PlateGrid::plateMenuAsked, this, [this](int plate, QPoint at) {
        if (QMenu *menu = plateMenu(plate))
            menu->popup(at);
    });
    connect(m_detail, &PlateDetail::fullSizeMenuAsked, this, [this](QPoint at) {
        if (QMenu *menu = detailMenu())
            menu->popup(at);
    });
}

QMenu *PlateShowcase::menuFor(const PlateEntry &plate) {
    if (!m_images || plate.code.isEmpty())
        return nullptr;
    // The source given to the keeper fetches the full-size image: the URL is bound here, so the
    // keeper supplies only the completion callback.
    const QString url = fullSizePlateUrl(m_images->contentBase(), plate.code);
    const PlateImageSource whole = m_images->wholePlateSource();
    return m_keeper->menuFor(
        plate, [whole, url](auto done) { whole(url, done); }, m_grid);
}

QMenu *PlateShowcase::plateMenu(int plate) {
    // The index is checked against the grid's current rows before its entry is read.
    if (plate < 0 || plate >= m_grid->rows().size())
        return nullptr;
    return menuFor(m_grid->plateEntry(plate));
}

QMenu *PlateShowcase::detailMenu() {
    return menuFor(m_detail->plate());
}

void PlateShowcase::showFirst(int plate) {
    if (plate < 0) {
        // Nothing to show: the memo is emptied, the images keep what they showed.
        m_detail->clearDescription();
        return;
    }
    try {
        m_detail->showPlate(m_grid->plateEntry(plate));
    } catch (const std::exception &) {
        // A first plate that cannot be shown ends its page's display there,
        // silently: the grid stays as it was placed.
    }
}

void PlateShowcase::showChosen(int plate) {
    try {
        // The detail method is picked by the grid's current view. An exception from any of them
        // becomes the failed signal, with its message read as UTF-8.
        switch (m_grid->view()) {
        case View::Names:
            m_detail->ImageEtMemoN(m_grid->rows(), plate, m_grid->registers());
            break;
        case View::Classes:
            m_detail->ImageEtMemoL(m_grid->rows(), plate, m_grid->registers());
            break;
        case View::LegalPersons:
            m_detail->ImageEtMemoO(m_grid->rows(), plate, m_grid->registers());
            break;
        }
    } catch (const std::exception &e) {
        emit failed(QString::fromUtf8(e.what()));
    }
}

void PlateShowcase::openViewer(int plate) {
    if (!m_images)
        return;
    const PlateRows &rows = m_grid->rows();
    std::vector<PlateEntry> entries = m_grid->shownPlates();
    int at = -1;
    // The i-th thumbnail is taken to belong to the i-th shown plate; the first one tagged with
    // this index gives the viewer's start position.
    for (std::size_t i = 0; i < entries.size() && at < 0; ++i) {
        if (m_grid->thumbnails()[i]->tag() == plate)
            at = int(i);
    }
    // The plate is not on the page, so the viewer opens on that single plate, provided the index
    // is in range.
    if (at < 0) {
        if (plate < 0 || plate >= rows.size())
            return;
        entries = {m_grid->plateEntry(plate)};
        at = 0;
    }
    // m_viewer is a QPointer and the viewer deletes itself on close, so lastViewer returns null
    // once it is closed.
    m_viewer = PlateViewer::open(std::move(entries), at, m_images->contentBase(),
                                 m_images->viewerImages());
}

void PlateShowcase::openViewerOnDetail() {
    if (!m_images || m_detail->plateCode().isEmpty())
        return;
    const PlateRows &rows = m_grid->rows();
    for (const Thumbnail *thumb : m_grid->thumbnails()) {
        // The detail plate is matched to a thumbnail by image code, so the viewer opens among the
        // page's plates at that one.
        if (rows.imag.value(thumb->tag()) == m_detail->plateCode()) {
            openViewer(thumb->tag());
            return;
        }
    }
    // The detail plate is not on the page, so the viewer shows it alone.
    m_viewer = PlateViewer::open({m_detail->plate()}, 0, m_images->contentBase(),
                                 m_images->viewerImages());
}

} // namespace orvanel
