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
    // It took the keyboard focus.
    void focused();
    // The context menu was asked for (right button, menu key), at globalPos.
    void menuAsked(QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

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

    // Where the thumbnails come from (not owned).
    void setImages(PlateImages *images);
    // bt2Suiv, enabled by the names builder.
    void setNextButton(QAbstractButton *next) { m_next = next; }
    // The register table (ChargeN02): the names hints take their label from
    // it, and the plates of every view their reference's.
    void setRegisters(const zNrrn &registers) { m_registers = registers; }

    // The builders. `lines` is the number of lines chosen in cb2ligne (0
    // for none: nothing is placed); `registers` ChargeN02.
    void N2_Affichage(const PlateRows &rows, int page, int lines, const zNrrn &registers);
    void L2_Affichage(const PlateRows &rows);
    void O2_Affichage(const PlateRows &rows);

    int lgu() const { return m_lgu; }
    int nCol() const { return m_nCol; }
    int nLig() const { return m_nLig; }
    // The page size of the last build (nCol x nLig).
    int pageSize() const { return m_nCol * m_nLig; }
    const std::vector<Thumbnail *> &thumbnails() const { return m_thumbs; }
    QWidget *content() const { return m_content; }
    // The one thumbnail Tab reaches (the first of the page, or the one the
    // arrows went to last): the grid is one stop, the arrows move inside it.
    // Null on an empty page.
    QWidget *tabStop() const;

    // What the last build showed: the view's rows (a plate is an index in
    // them), each plate's hint, and the plates on the page in grid order.
    View view() const { return m_view; }
    const PlateRows &rows() const { return m_rows; }
    const zNrrn &registers() const { return m_registers; }
    QString hintOf(int plate) const;
    // A plate of the rows with its reference's parts.
    PlateEntry plateEntry(int plate) const;
    std::vector<PlateEntry> shownPlates() const;

signals:
    // The page is placed, its first plate's full-size image fetched with the
    // thumbnails: that plate, or -1 when the page is empty.
    void pagePlaced(int firstPlate);
    void built();
    // A thumbnail was clicked, or Enter pressed on it.
    void plateChosen(int plate);
    // A thumbnail was double-clicked, or Shift+Enter pressed on it.
    void viewerAsked(int plate);
    // A thumbnail's context menu was asked for, at globalPos.
    void plateMenuAsked(int plate, QPoint globalPos);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void beginBuild(View view, const PlateRows &rows, const zNrrn &registers);
    // L2_Affichage and O2_Affichage: every plate, as many rows as they need.
    void buildAllPlates(View view, const PlateRows &rows);
    void endBuild();
    void clearThumbnails();
    // The thumbnail Tab reaches from now on.
    void makeTabStop(Thumbnail *thumb);
    void setContentHeight(int height);
    // A page's URLs, each once: its thumbnails, then its first plate's
    // full-size image; and per plate of the page, its thumbnail's index.
    struct PageUrls {
        QStringList urls;
        std::vector<int> urlOf;
    };
    PageUrls pageUrls(const plates::GridPlan &plan) const;
    void placeAll(const plates::GridPlan &plan);
    QString contentBase() const;
    void moveFocusFrom(Thumbnail *from, FocusMove move);

    QPointer<PlateImages> m_images;
    QAbstractButton *m_next = nullptr;
    QWidget *m_content = nullptr;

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
