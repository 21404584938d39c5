/*
 * Shows one plate as a zoomable, pannable, turnable picture, or a message when there is none.
 * setPlate, showStandIn, showMessage and copyFrom replace the content, and view changes on a
 * picture go through place, which stores the placement, marks the frame dirty and repaints.
 * ensureFrames caches two frames, the placed one drawn from the decoded image and an inked one
 * built from it, each rebuilt only when its dirty flag is set. After a real plate is painted, the
 * canvas may emit denominatorWanted for a decode at another scale, which setDecoded then brings
 * in.
 */
#include "plates/plate_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <cstring>
#include <utility>

namespace orvanel {
namespace {

const QString kFirstLoading = QStringLiteral("Chargement de la planche…");
const QString kStandInBadge = QStringLiteral("Chargement…");
const QString kCanvasTip =
    QStringLiteral("Molette ou Ctrl + / Ctrl - : zoom ; 0 : ajuster ; 1 : taille réelle ; "
                   "glisser ou flèches : déplacer ; F1 : tous les raccourcis");
const QColor kBackground(60, 60, 60);
const QColor kOutline(90, 160, 255);

} // namespace

PlateCanvas::PlateCanvas(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plateCanvas"));
    // paintEvent covers the whole widget, either with a frame sized to it or with the background
    // fill, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(200, 150);
    setToolTip(kCanvasTip);
    m_message = kFirstLoading;
}

qreal PlateCanvas::pixelRatio() const {
    return devicePixelRatioF();
}

QSizeF PlateCanvas::placedSize() const {
    return turnedSize(QSizeF(m_fullSize), m_turns);
}

// With no view the plate is fitted. A given view leaves fit mode, so later resizes keep the scale
// and centre instead of refitting.
void PlateCanvas::applyView(std::optional<RelativeView> view) {
    if (view) {
        m_fitted = false;
        place(placementFor(placedSize(), viewSize(), *view));
    } else {
        fitted();
    }
}

void PlateCanvas::fitted() {
    m_fitted = true;
    // Without a full size, as after showMessage, there is nothing to place, so the canvas only
    // repaints.
    if (m_fullSize.isEmpty()) {
        update();
        return;
    }
    place(fittedPlacement(placedSize(), viewSize()));
}

void PlateCanvas::setPlate(QByteArray body, QSize fullSize, QImage decoded, int denominator,
                           bool whole, std::optional<RelativeView> view) {
    m_body = std::move(body);
    m_fullSize = fullSize;
    m_decoded = std::move(decoded);
    m_denominator = denominator;
    m_whole = whole;
    m_standIn = false;
    m_message.clear();
    m_placedDirty = true;
    applyView(view);
}

void PlateCanvas::setDecoded(QImage decoded, int denominator) {
    if (decoded.isNull() || m_standIn)
        return;
    m_decoded = std::move(decoded);
    m_denominator = denominator;
    m_placedDirty = true;
    update();
}

void PlateCanvas::showStandIn(QImage thumbnail, std::optional<RelativeView> view) {
    m_body.clear();
    m_whole = false;
    m_standIn = true;
    // The thumbnail's own size becomes the full size, so placement and relativeView work in its
    // pixels until setPlate replaces it.
    m_fullSize = thumbnail.size();
    m_decoded = std::move(thumbnail);
    m_denominator = 1;
    m_message.clear();
    m_placedDirty = true;
    applyView(view);
}

void PlateCanvas::showMessage(const QString &text) {
    m_body.clear();
    m_decoded = QImage();
    m_fullSize = QSize();
    m_whole = false;
    m_standIn = false;
    m_message = text;
    m_fitted = true;
    m_placedDirty = true;
    update();
    // Emitted so listeners learn that no picture is shown, even though no placement was made.
    emit placementChanged();
}

void PlateCanvas::copyFrom(const PlateCanvas &other) {
    m_body = other.m_body;
    m_fullSize = other.m_fullSize;
    m_decoded = other.m_decoded; // shared until one of them changes
    m_denominator = other.m_denominator;
    m_whole = other.m_whole;
    m_standIn = other.m_standIn;
    m_turns = other.m_turns;
    m_ink = other.m_ink;
    m_message = other.m_message;
    // The other's pixel buffers are not reused as frames, so both frames are rebuilt at the next
    // paint. The placement is not copied either: it is rebuilt from the other's kept view in this
    // widget's own size, and a fitted source makes this canvas fitted. m_outlined is not copied.
    m_placedDirty = m_inkDirty = true;
    if (!hasPicture()) {
        m_fitted = true;
        update();
        emit placementChanged();
        return;
    }
    applyView(other.keptView());
}

std::optional<RelativeView> PlateCanvas::keptView() const {
    // nullopt makes applyView refit, so a fitted canvas stays fitted wherever its view is
    // reapplied.
    if (m_fitted || !hasPicture())
        return std::nullopt;
    return relativeView();
}

RelativeView PlateCanvas::relativeView() const {
    if (!hasPicture())
        return RelativeView();
    return orvanel::relativeView(placedSize(), viewSize(), m_placement);
}

void PlateCanvas::place(const ViewPlacement &p) {
    m_placement = p;
    m_placedDirty = true;
    // Whether the scale wants another decode is asked once this placement is
    // painted: a decode started now would take the cores the paint needs.
    m_scaleToCheck = true;
    update();
    emit placementChanged();
}

void PlateCanvas::userMoved() {
    emit viewMovedByUser();
}

void PlateCanvas::fit() {
    fitted();
    if (hasPicture())
        userMoved();
}

void PlateCanvas::actualSize() {
    if (!hasPicture())
        return;
    m_fitted = false;
    place(actualSizePlacement(placedSize(), viewSize(), m_placement, centre()));
    userMoved();
}

void PlateCanvas::zoomBy(double factor, QPointF viewPoint) {
    if (!hasPicture())
        return;
    m_fitted = false;
    place(zoomedAround(placedSize(), viewSize(), m_placement, factor, viewPoint));
    userMoved();
}

void PlateCanvas::panBy(QPointF delta) {
    if (!hasPicture())
        return;
    ViewPlacement p = m_placement;
    p.origin += delta;
    place(clampedPan(placedSize(), viewSize(), p));
    userMoved();
}

void PlateCanvas::showRelativeView(const RelativeView &view) {
    if (!hasPicture())
        return;
    // A view of zoom 1 centred at (0.5, 0.5), within 1e-9, is taken as fit. The canvas then
    // returns to fit mode and refits on later resizes.
    const bool isFit = std::abs(view.zoom - 1.0) < 1e-9 && std::abs(view.centre.x() - 0.5) < 1e-9 &&
                       std::abs(view.centre.y() - 0.5) < 1e-9;
    if (isFit) {
        fitted();
        return;
    }
    m_fitted = false;
    place(placementFor(placedSize(), viewSize(), view));
}

void PlateCanvas::turnBy(int quarterTurns) {
    const int from = m_turns;
    // m_turns changes even with no picture, and setPlate does not reset it, so the next plate is
    // shown turned. turnedPlacement gets the unturned size and both turn counts.
    m_turns = normalTurns(m_turns + quarterTurns);
    if (!hasPicture() || from == m_turns)
        return;
    if (m_fitted)
        fitted();
    else
        place(turnedPlacement(QSizeF(m_fullSize), viewSize(), m_placement, from, m_turns));
}

void PlateCanvas::setInk(const Ink &ink) {
    // An equal ink changes nothing, so no re-ink and no signal follow.
    if (ink == m_ink)
        return;
    m_ink = ink;
    m_inkDirty = true;
    update();
    emit placementChanged();
}

void PlateCanvas::setOutlined(bool outlined) {
    if (outlined != m_outlined) {
        m_outlined = outlined;
        // The outline is drawn over the frame in paintEvent, so only a repaint is needed and no
        // frame is rebuilt.
        update();
    }
}

void PlateCanvas::ensureFrames() {
    const qreal dpr = pixelRatio();
    // Frames are in device pixels. A 400 x 300 widget at ratio 1.5 needs a 600 x 450 frame.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_placedFrame.size() != pixels || m_placedFrame.devicePixelRatio() != dpr) {
        m_placedDirty = true;
        // Moved to a screen of another density: the decode may need another scale.
        m_scaleToCheck = true;
    }
    if (m_placedDirty) {
        // Drawn over the last frame's pixels, once nothing else shares them.
        if (m_inkedFrame.constBits() == m_placedFrame.constBits())
            m_inkedFrame = QImage();
        m_placedFrame = renderPlateView(m_decoded, m_fullSize, m_placement, m_turns, size(), dpr,
                                        kBackground, std::move(m_placedFrame));
        m_placedDirty = false;
        m_inkDirty = true;
    }
    if (m_inkDirty) {
        if (m_ink.isNeutral()) {
            // A neutral ink shares the placed frame's pixels without copying. The constBits checks
            // detect this sharing later.
            m_inkedFrame = m_placedFrame;
        } else {
            // The plate as placed, copied into the inked frame's own pixels, then inked.
            if (m_inkedFrame.size() != m_placedFrame.size() ||
                m_inkedFrame.constBits() == m_placedFrame.constBits() ||
                !m_inkedFrame.isDetached()) {
                m_inkedFrame = m_placedFrame.copy();
            } else {
                std::memcpy(m_inkedFrame.bits(), m_placedFrame.constBits(),
                            size_t(m_placedFrame.sizeInBytes()));
            }
            m_inkedFrame.setDevicePixelRatio(dpr);
            // Only the plate takes the ink, not the background around it.
            const QRectF plate(m_placement.origin, placedSize() * m_placement.scale);
            // toAlignedRect rounds outward, so a plate edge falling inside a device pixel still
            // inks that pixel.
            const QRect pixelsOfPlate =
                QRectF(plate.topLeft() * dpr, plate.size() * dpr).toAlignedRect();
            applyInk(m_inkedFrame, m_ink, pixelsOfPlate);
        }
        m_inkDirty = false;
    }
}

// The returned image shares the inked frame's pixels, so the next ink pass copies instead of
// writing over them.
QImage PlateCanvas::shownFrame() {
    if (!hasPicture())
        return QImage();
    ensureFrames();
    return m_inkedFrame;
}

void PlateCanvas::paintEvent(QPaintEvent *) {
    bool drawn = false;
    QPainter painter(this);
    if (hasPicture()) {
        ensureFrames();
        painter.drawImage(QPointF(0, 0), m_inkedFrame);
        if (m_standIn) {
            QFont f = font();
            f.setPointSize(f.pointSize() + 4);
            f.setBold(true);
            painter.setFont(f);
            const QSize text = painter.fontMetrics().size(0, kStandInBadge);
            QRect badge(QPoint(0, 0), text + QSize(28, 16));
            badge.moveCenter(rect().center());
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 170));
            painter.drawRoundedRect(badge, 8, 8);
            painter.setPen(Qt::white);
            painter.drawText(badge, Qt::AlignCenter, kStandInBadge);
        } else {
            ++m_plateFramesPainted;
            drawn = true;
        }
    } else {
        painter.fillRect(rect(), kBackground);
        if (!m_message.isEmpty()) {
            QFont f = font();
            f.setPointSize(f.pointSize() + 6);
            f.setBold(true);
            painter.setFont(f);
            painter.setPen(Qt::white);
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
        }
    }
    if (m_outlined) {
        painter.setPen(QPen(kOutline, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    painter.end();
    if (drawn) {
        // The flag is cleared here, so the scale is checked once per placement or density change.
        // The wanted denominator comes from the on-screen scale times the device pixel ratio.
        if (std::exchange(m_scaleToCheck, false)) {
            const int wanted = decodeDenominator(m_placement.scale * pixelRatio());
            if (wanted != m_denominator)
                emit denominatorWanted(wanted);
        }
        emit plateDrawn();
    }
}

void PlateCanvas::resizeEvent(QResizeEvent *event) {
    // The frame must match the new size whatever happens below.
    m_placedDirty = true;
    if (!hasPicture())
        return;
    if (m_fitted) {
        fitted();
        return;
    }
    // The plate point at the centre stays at the centre, at the same scale.
    const QSizeF before(event->oldSize());
    // An empty old size, as at first show, gives no centre to keep, so the placement is only
    // clamped.
    if (before.isEmpty()) {
        place(clampedPan(placedSize(), viewSize(), m_placement));
        return;
    }
    // Example: old size 400 x 300 with origin (-100, -50) puts plate point (300, 200) at the
    // centre. With the new centre at (300, 200), the origin becomes (0, 0).
    const QPointF atCentre =
        (QPointF(before.width() / 2.0, before.height() / 2.0) - m_placement.origin);
    ViewPlacement p = m_placement;
    p.origin = centre() - atCentre;
    place(clampedPan(placedSize(), viewSize(), p));
}

void PlateCanvas::wheelEvent(QWheelEvent *event) {
    // One wheel notch is 120 units and zooms by kZoomStep. A 60-unit step from a fine wheel zooms
    // by its square root. The event is accepted either way, so it does not reach the parent.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0.0)
        zoomBy(std::pow(kZoomStep, notches), event->position());
    event->accept();
}

void PlateCanvas::mousePressEvent(QMouseEvent *event) {
    // pressed is emitted for any button, even with no picture; only the left button starts a drag.
    emit pressed();
    if (event->button() == Qt::LeftButton && hasPicture()) {
        m_dragging = true;
        m_dragFrom = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
}

void PlateCanvas::mouseMoveEvent(QMouseEvent *event) {
    if (!m_dragging)
        return;
    const QPoint at = event->position().toPoint();
    // The canvas pans by the distance since the last move, then makes that point the new start, so
    // each move adds only the new distance.
    panBy(QPointF(at - m_dragFrom));
    m_dragFrom = at;
}

void PlateCanvas::mouseReleaseEvent(QMouseEvent *event) {
    // Releasing another button leaves a left-button drag going.
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
}

} // namespace orvanel
