#pragma once
// One pane of the plate viewer: paints a plate fitted, zoomed, panned,
// turned and inked, and takes the mouse (wheel zoom, drag pan). While a
// plate downloads it shows the plate's thumbnail scaled in its place, under
// "Chargement…".
#include "plates/reading_view.h"
#include "plates/viewer_geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

namespace orvanel {

class PlateCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PlateCanvas(QWidget *parent = nullptr);

    // A new plate, decoded at 1/denominator of fullSize; whole tells that
    // every byte of it came. Shown with the view given, else fitted.
    void setPlate(QByteArray body, QSize fullSize, QImage decoded, int denominator, bool whole,
                  std::optional<RelativeView> view = std::nullopt);
    // A sharper or lighter decode of the plate shown.
    void setDecoded(QImage decoded, int denominator);
    // The thumbnail of a plate still on its way, shown with the view given.
    void showStandIn(QImage thumbnail, std::optional<RelativeView> view);
    // Drops the picture and shows text instead ("Image indisponible", "Chargement…").
    void showMessage(const QString &text);
    // Takes the other pane's whole state (compare: the plate stays on the left).
    void copyFrom(const PlateCanvas &other);

    bool hasPlate() const { return !m_decoded.isNull() && !m_standIn; }
    bool isStandIn() const { return m_standIn; }
    bool isWhole() const { return hasPlate() && m_whole; }
    const QString &message() const { return m_message; }
    const QByteArray &body() const { return m_body; }
    // The decoded picture (the stand-in's thumbnail while loading).
    const QImage &decoded() const { return m_decoded; }
    QSize fullSize() const { return m_standIn ? QSize() : m_fullSize; }
    int denominator() const { return m_denominator; }
    const ViewPlacement &placement() const { return m_placement; }
    bool isFitted() const { return m_fitted; }
    // The view to carry to the next plate: none when fitted.
    std::optional<RelativeView> keptView() const;
    RelativeView relativeView() const;
    // Paints that drew a plate (not a stand-in or a message): the benchmark's mark.
    int plateFramesPainted() const { return m_plateFramesPainted; }
    // The device pixels per view pixel the picture is drawn at.
    qreal pixelRatio() const;

    // Quarter turns clockwise, 0 to 3.
    int quarterTurns() const { return m_turns; }
    void turnBy(int quarterTurns);
    const Ink &ink() const { return m_ink; }
    void setInk(const Ink &ink);

    // Compare: the pane the keys act on is outlined.
    void setOutlined(bool outlined);

    void zoomBy(double factor, QPointF viewPoint);
    void zoomInCentre() { zoomBy(kZoomStep, centre()); }
    void zoomOutCentre() { zoomBy(1.0 / kZoomStep, centre()); }
    void fit();
    void actualSize();
    void panBy(QPointF delta);
    // Shows a relative view without telling it as the user's move (synchronisation).
    void showRelativeView(const RelativeView &view);

    // What the pane shows, as drawn (the benchmark and the tests look at it).
    QImage shownFrame();

signals:
    // The view's scale, once painted, asks for another decode of the plate.
    void denominatorWanted(int denominator);
    void placementChanged();
    // The reader zoomed or panned this pane (what synchronisation follows).
    void viewMovedByUser();
    // The pane was pressed: the keys now act on it.
    void pressed();
    // A plate (not a stand-in or a message) was painted.
    void plateDrawn();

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
    // The picture's size as placed: the plate (or its stand-in) once turned.
    QSizeF placedSize() const;
    bool hasPicture() const { return !m_decoded.isNull(); }
    void place(const ViewPlacement &p);
    void applyView(std::optional<RelativeView> view);
    // The plate fitted, as the program puts it (not told as the user's move).
    void fitted();
    void userMoved();
    void ensureFrames();

    QByteArray m_body;
    QSize m_fullSize; // as scanned; the thumbnail's own size for a stand-in
    QImage m_decoded; // the plate at 1/m_denominator, or the stand-in thumbnail
    int m_denominator = 1;
    bool m_whole = false;
    bool m_standIn = false;
    ViewPlacement m_placement;
    bool m_fitted = true;
    int m_turns = 0;
    Ink m_ink;
    QString m_message;
    bool m_outlined = false;
    QPoint m_dragFrom;
    bool m_dragging = false;
    int m_plateFramesPainted = 0;

    // Frames kept between paints: the plate as placed, then with its ink.
    QImage m_placedFrame;
    QImage m_inkedFrame;
    bool m_placedDirty = true;
    bool m_scaleToCheck = false; // against the decode's, after the next paint
    bool m_inkDirty = true;
};

} // namespace orvanel
