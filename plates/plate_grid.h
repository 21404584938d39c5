#pragma once
#include "index/index_data.h"
#include "index/plate_rows.h"
#include "plates/grid_geometry.h"
#include "plates/plate_viewer.h"
#include "plates/viewer_geometry.h"
#include "ui/views.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <vector>

class QAbstractButton;

namespace orvanel {

class PlateDetail;
class PlateImages;

// One thumbnail of the grid ("tbi" + cell): its plate's index as tag, its
// hint as tooltip and accessible name. It takes the focus, and tells the
// grid about clicks, double-clicks, Enter and arrow keys.
class Thumbnail : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag)
public:
    Thumbnail(int tag, QWidget *parent);
    int tag() const { return m_tag; }
    bool hasPicture() const { return m_hasPicture; }
    void setPicture(const QImage &picture, const QSize &size);

signals:
    void clicked();
    void doubleClicked();
    void entered(bool withShift);
    void moveFocus(FocusMove move);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_tag = 0;
    bool m_hasPicture = false;
    bool m_pressed = false;
};

// The plate grid of the plate screen (scbOUVE): a white scroll box whose
// thumbnails the three builders place, one view at a time. Its images come
// from the plate screen's image service; without one, every thumbnail is
// left without picture.
class PlateGrid : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(int lgu READ lgu)
    Q_PROPERTY(int nCol READ nCol)
    Q_PROPERTY(int nLig READ nLig)
public:
    explicit PlateGrid(QWidget *parent = nullptr);
    ~PlateGrid() override;

    // Where the thumbnails and the viewer's plates come from (not owned).
    void setImages(PlateImages *images);
    // The detail panel: shows the first plate after a build and the plate
    // clicked; a double-click on its full-size image opens the viewer.
    void setDetail(PlateDetail *detail);
    // bt2Suiv, enabled by the names builder.
    void setNextButton(QAbstractButton *next) { m_next = next; }

    // The builders. `lines` is the number of lines chosen in cb2ligne (0
    // for none: nothing is placed); `registers` ChargeN02.
    void N2_Affichage(const PlateRows &rows, int page, int lines, const zNrrn &registers);
    void L2_Affichage(const PlateRows &rows);
    void O2_Affichage(const PlateRows &rows);

    // Opens the plate viewer on the grid's plates, at plate index `plate`
    // (or on the detail panel's plate when the grid does not show it).
    void openViewer(int plate);
    void openViewerOnDetail();
    PlateViewer *lastViewer() const { return m_viewer; }

    int lgu() const { return m_lgu; }
    int nCol() const { return m_nCol; }
    int nLig() const { return m_nLig; }
    // The page size of the last build (nCol x nLig).
    int pageSize() const { return m_nCol * m_nLig; }
    const std::vector<Thumbnail *> &thumbnails() const { return m_thumbs; }
    QWidget *content() const { return m_content; }

signals:
    void built();
    // A clicked plate could not be shown; the text is for the user.
    void failed(const QString &message);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void beginBuild(View view, const PlateRows &rows, const zNrrn &registers);
    // L2_Affichage and O2_Affichage: every plate, as many rows as they need.
    void buildAllPlates(View view, const PlateRows &rows);
    void endBuild();
    void clearThumbnails();
    void setContentHeight(int height);
    void placeAll(const plates::GridPlan &plan);
    QString hintOf(int plate) const;
    QString contentBase() const;
    // A thumbnail's click: its plate in the detail panel, a failure told
    // through failed().
    void showDetail(const Thumbnail *sender);
    void moveFocusFrom(Thumbnail *from, FocusMove move);

    QPointer<PlateImages> m_images;
    PlateDetail *m_detail = nullptr;
    QAbstractButton *m_next = nullptr;
    QWidget *m_content = nullptr;
    QPointer<PlateViewer> m_viewer;

    // What the last build showed, for the clicks and the viewer.
    View m_view = View::Names;
    PlateRows m_rows;
    zNrrn m_registers;
    std::vector<Thumbnail *> m_thumbs;
    std::vector<GridCell> m_cells;
    int m_lgu = 0;
    int m_nCol = 0;
    int m_nLig = 0;
};

} // namespace orvanel
