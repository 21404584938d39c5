#pragma once
// The plate viewer: a window of its own that shows one plate's full-size
// image, fitted, zoomable and pannable, and walks through the plates of the
// list the grid shows.
//
// Keys: wheel or Ctrl+ / Ctrl- zoom (around the pointer; around the centre
// from the keyboard), "0" fits, "1" shows 1:1, arrows and drag pan,
// PageDown / PageUp next / previous plate, Escape closes.
//
// Wiring, as PlateShowcase::openViewer does it:
//     viewer = PlateViewer::open(plates, index, images->contentBase(),
//                                images->viewerSource());
// where plates holds, for every plate of the list the grid shows, its plate
// code and its description (the thumbnail's hint), and images is the plate
// screen's image service (plates/plate_images.h), whose source answers from
// its cache when it can. The window deletes itself when closed.
#include "plates/viewer_geometry.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace orvanel {

struct ScaledDecode;

struct PlateEntry {
    QString code;        // plate code, up to 13 characters
    QString description; // shown under the image and in the caption
};

// Delivers the body at url. done(body, ok) must be called exactly once, on
// the UI thread, either before fetch returns (a cache hit) or later; ok false
// (or a body that is not a JPEG) shows "Image indisponible". The viewer may
// be gone by then: done is then a no-op.
using PlateDone = std::function<void(QByteArray body, bool ok)>;
using PlateImageSource = std::function<void(const QString &url, PlateDone done)>;

// The full-size image of a plate: "integral/quorvel/jpgorig/" + the register
// folder (characters 1 to 3 of the code) + "/" + code + ".jpg" under the
// content base.
QString fullSizePlateUrl(const QString &contentBase, const QString &code);

// Paints the plate and takes the mouse: wheel zoom, drag pan.
class PlateCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PlateCanvas(QWidget *parent = nullptr);

    // A new plate, decoded at 1/denominator of fullSize: shown fitted.
    void setPlate(QByteArray body, QSize fullSize, QImage decoded, int denominator);
    // A sharper or lighter decode of the plate shown.
    void setDecoded(QImage decoded, int denominator);
    // Drops the picture and shows text instead ("Image indisponible").
    void showMessage(const QString &text);

    bool hasPlate() const { return !m_decoded.isNull(); }
    const QString &message() const { return m_message; }
    const QByteArray &body() const { return m_body; }
    QSize fullSize() const { return m_fullSize; }
    int denominator() const { return m_denominator; }
    const ViewPlacement &placement() const { return m_placement; }
    bool isFitted() const { return m_fitted; }
    // Paints that drew a picture (not a message): the benchmark's first-paint mark.
    int plateFramesPainted() const { return m_plateFramesPainted; }

    void zoomBy(double factor, QPointF viewPoint);
    void zoomInCentre() { zoomBy(kZoomStep, centre()); }
    void zoomOutCentre() { zoomBy(1.0 / kZoomStep, centre()); }
    void fit();
    void actualSize();
    void panBy(QPointF delta);

signals:
    // The view's scale asks for another decode of the plate.
    void denominatorWanted(int denominator);
    void placementChanged();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void wheelEvent(QWheelEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    QPointF centre() const { return QPointF(width() / 2.0, height() / 2.0); }
    QSizeF viewSize() const { return QSizeF(size()); }
    void place(const ViewPlacement &p);

    QByteArray m_body;
    QSize m_fullSize;
    QImage m_decoded;
    int m_denominator = 1;
    ViewPlacement m_placement;
    bool m_fitted = true;
    QString m_message;
    QPoint m_dragFrom;
    bool m_dragging = false;
    int m_plateFramesPainted = 0;
};

class PlateViewer : public QWidget {
    Q_OBJECT
public:
    // The window asks for plate index (brought into the list) when it is
    // first shown. An empty list shows "Image indisponible".
    PlateViewer(std::vector<PlateEntry> plates, int index, QString contentBase,
                PlateImageSource source, QWidget *parent = nullptr);
    ~PlateViewer() override;

    // Makes the window (deleted on close) and shows it maximised.
    static PlateViewer *open(std::vector<PlateEntry> plates, int index, QString contentBase,
                             PlateImageSource source);

    // The plate asked for last, and the plate on screen (they differ while
    // the next one downloads); -1 before the first one arrives.
    int requestedIndex() const { return m_requested; }
    int shownIndex() const { return m_shown; }
    bool isLoading() const { return m_loading; }
    PlateCanvas *canvas() const { return m_canvas; }

    void showPlate(int index);
    void showNext();
    void showPrevious();

protected:
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;

private:
    void arrived(quint64 ticket, int index, QByteArray body, bool ok);
    void decoded(quint64 ticket, int index, QByteArray body, const ScaledDecode &result);
    void fail(int index);
    void redecode(int denominator);
    void showCaption(int index);
    void updateControls();
    QSize expectedCanvasSize() const;

    std::vector<PlateEntry> m_plates;
    QString m_contentBase;
    PlateImageSource m_source;
    int m_firstIndex = -1; // asked for when the window is first shown
    int m_requested = -1;
    int m_shown = -1;
    bool m_loading = false;
    quint64 m_ticket = 0;       // bumped by every plate asked for
    quint64 m_decodeTicket = 0; // bumped by every re-decode asked for
    int m_pendingDenominator = 0;

    PlateCanvas *m_canvas = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
};

} // namespace orvanel
