#pragma once
#include "content/fetch_many.h"
#include "content/image_cache.h"
#include "index/index_data.h"
#include "index/plate_rows.h"
#include "plates/grid_geometry.h"
#include "plates/plate_viewer.h"
#include "plates/viewer_geometry.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <vector>

class QAbstractButton;

namespace orvanel {

class PlateDetail;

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
// thumbnails the three builders place, one view at a time. It owns the
// fetcher and the image cache of the plate screen; the detail panel and
// the plate viewer take their images through them.
class PlateGrid : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(int lgu READ lgu)
    Q_PROPERTY(int nCol READ nCol)
    Q_PROPERTY(int nLig READ nLig)
public:
    enum class View { None, Names, Classes, LegalPersons };
    // How a build downloads: all at once through the cache, or one request
    // after the other without cache (kept to measure against).
    enum class FetchMode { Concurrent, OneByOne };

    // `limits` bound each download, `cacheBytes` the JPEG bodies kept in memory.
    explicit PlateGrid(QWidget *parent = nullptr,
                       const ConcurrentFetchLimits &limits = ConcurrentFetchLimits(),
                       qint64 cacheBytes = ImageCache::kDefaultCapacity);
    ~PlateGrid() override;

    void setContentBase(const QString &contentBase);
    // The detail panel: gets its images from this grid's cache.
    void setDetail(PlateDetail *detail);
    // bt2Suiv, enabled by the names builder.
    void setNextButton(QAbstractButton *next) { m_next = next; }
    void setFetchMode(FetchMode mode) { m_mode = mode; }

    // The builders. `lines` is the number of lines chosen in cb2ligne (0
    // for none: nothing is placed); `registers` ChargeN02.
    void N2_Affichage(const PlateRows &rows, int page, int lines, const zNrrn &registers);
    void L2_Affichage(const PlateRows &rows);
    void O2_Affichage(const PlateRows &rows);

    // Click handlers of the thumbnails: show the plate in the detail panel,
    // a failure in a French message box.
    void ImageNCN(Thumbnail *sender);
    void ImageNCL(Thumbnail *sender);
    void ImageNCO(Thumbnail *sender);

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
    View view() const { return m_view; }
    const std::vector<Thumbnail *> &thumbnails() const { return m_thumbs; }
    QWidget *content() const { return m_content; }
    ImageCache &cache() { return m_cache; }
    ConcurrentFetcher &fetcher() { return m_fetcher; }
    // The body at a URL as the mode fetches it (cache first when concurrent).
    QByteArray fetchBody(const QString &url);

signals:
    void built();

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
    void showDetail(Thumbnail *sender, bool reportFailure);
    void moveFocusFrom(Thumbnail *from, FocusMove move);

    ImageCache m_cache;
    ConcurrentFetcher m_fetcher;
    FetchMode m_mode = FetchMode::Concurrent;
    QString m_contentBase;
    PlateDetail *m_detail = nullptr;
    QAbstractButton *m_next = nullptr;
    QWidget *m_content = nullptr;
    QPointer<PlateViewer> m_viewer;

    // What the last build showed, for the clicks and the viewer.
    View m_view = View::None;
    PlateRows m_rows;
    zNrrn m_registers;
    std::vector<Thumbnail *> m_thumbs;
    std::vector<GridCell> m_cells;
    int m_lgu = 0;
    int m_nCol = 0;
    int m_nLig = 0;
};

} // namespace orvanel
