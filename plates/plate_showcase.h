#pragma once
#include "plates/plate_viewer.h"

#include <QObject>
#include <QPointer>

namespace orvanel {

class PlateDetail;
class PlateGrid;
class PlateImages;

// Shows the plate the grid points at: the first plate of each page and the
// plate chosen in the detail panel, and the grid's plates in the viewer on a
// double-click (of a thumbnail or of the detail's full-size image). The grid
// only lays thumbnails out; the images come from the image service.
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

signals:
    // A chosen plate could not be shown; the text is for the user.
    void failed(const QString &message);

private:
    void showFirst(int plate);
    void showChosen(int plate);

    PlateGrid *m_grid;
    PlateDetail *m_detail;
    QPointer<PlateImages> m_images;
    QPointer<PlateViewer> m_viewer;
};

} // namespace orvanel
