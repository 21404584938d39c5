#include "plates/plate_showcase.h"

#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "plates/plate_images.h"

namespace orvanel {

PlateShowcase::PlateShowcase(PlateGrid *grid, PlateDetail *detail, PlateImages *images,
                             QObject *parent)
    : QObject(parent), m_grid(grid), m_detail(detail), m_images(images) {
    setObjectName(QStringLiteral("plateShowcase"));
    connect(m_grid, &PlateGrid::pagePlaced, this, &PlateShowcase::showFirst);
    connect(m_grid, &PlateGrid::plateChosen, this, &PlateShowcase::showChosen);
    connect(m_grid, &PlateGrid::viewerAsked, this, &PlateShowcase::openViewer);
    connect(m_detail, &PlateDetail::fullSizeDoubleClicked, this,
            &PlateShowcase::openViewerOnDetail);
}

void PlateShowcase::showFirst(int plate) {
    if (plate < 0) {
        // Nothing to show: the memo is emptied, the images keep what they showed.
        m_detail->clearDescription();
        return;
    }
    try {
        m_detail->showPlate(m_grid->rows().imag.value(plate), m_grid->hintOf(plate));
    } catch (const std::exception &) {
        // A first plate that cannot be shown ends its page's display there,
        // silently: the grid stays as it was placed.
    }
}

void PlateShowcase::showChosen(int plate) {
    try {
        switch (m_grid->view()) {
        case View::Names:
            m_detail->ImageEtMemoN(m_grid->rows(), plate, m_grid->registers());
            break;
        case View::Classes:
            m_detail->ImageEtMemoL(m_grid->rows(), plate);
            break;
        case View::LegalPersons:
            m_detail->ImageEtMemoO(m_grid->rows(), plate);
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
    for (std::size_t i = 0; i < entries.size() && at < 0; ++i) {
        if (m_grid->thumbnails()[i]->tag() == plate)
            at = int(i);
    }
    if (at < 0) {
        if (plate < 0 || plate >= rows.size())
            return;
        entries = {{rows.imag[plate], m_grid->hintOf(plate)}};
        at = 0;
    }
    m_viewer = PlateViewer::open(std::move(entries), at, m_images->contentBase(),
                                 m_images->viewerSource());
}

void PlateShowcase::openViewerOnDetail() {
    if (!m_images || m_detail->plateCode().isEmpty())
        return;
    const PlateRows &rows = m_grid->rows();
    for (const Thumbnail *thumb : m_grid->thumbnails()) {
        if (rows.imag.value(thumb->tag()) == m_detail->plateCode()) {
            openViewer(thumb->tag());
            return;
        }
    }
    m_viewer = PlateViewer::open({{m_detail->plateCode(), m_detail->description()}}, 0,
                                 m_images->contentBase(), m_images->viewerSource());
}

} // namespace orvanel
