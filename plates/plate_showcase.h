#pragma once
#include "plates/plate_viewer.h"

#include <QObject>
#include <QPointer>

class QMenu;

namespace orvanel {

class PlateDetail;
class PlateGrid;
class PlateImages;
class PlateKeeper;

// Shows the plate the grid points at: the first plate of each page and the
// plate chosen in the detail panel, and the grid's plates in the viewer on a
// double-click (of a thumbnail or of the detail's full-size image). The
// context menu of a thumbnail and of the full-size image keeps the plate
// (reference, image, file, print, PDF). The grid only lays thumbnails out;
// the images come from the image service.
class PlateShowcase : public QObject {
    Q_OBJECT
public:
    PlateShowcase(PlateGrid *grid, PlateDetail *detail, PlateImages *images,
                  QObject *parent = nullptr);

    // The viewer on the grid's plates at plate index `plate`, or on that
    // plate alone when the page does not show it.
    void openViewer(int plate);
    // The viewer on the detail panel's plate, among the grid's when it is one.
    void openViewerOnDetail();
    PlateViewer *lastViewer() const { return m_viewer; }
    // The keeping actions of the context menus.
    PlateKeeper *keeper() const { return m_keeper; }
    // The context menu of a plate: of the grid's plate `plate`, of the detail's.
    QMenu *plateMenu(int plate);
    QMenu *detailMenu();

signals:
    // A chosen plate could not be shown; the text is for the user.
    void failed(const QString &message);

private:
    void showFirst(int plate);
    void showChosen(int plate);
    QMenu *menuFor(const PlateEntry &plate);

    PlateGrid *m_grid;
    PlateDetail *m_detail;
    QPointer<PlateImages> m_images;
    QPointer<PlateViewer> m_viewer;
    PlateKeeper *m_keeper = nullptr;
};

} // namespace orvanel
