#include "plates/plate_viewer.h"

#include "plates/scaled_decode.h"

#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvanel {
namespace {

// The viewer's texts, in one place.
const QString kCaption = QStringLiteral("Planche");
const QString kUnavailable = QStringLiteral("Image indisponible");
const QString kFirstLoading = QStringLiteral("Chargement de la planche…");
const QString kPreviousCaption = QStringLiteral("◀ Précédente");
const QString kNextCaption = QStringLiteral("Suivante ▶");
const QString kPreviousTip = QStringLiteral("Planche précédente (Pg préc.)");
const QString kNextTip = QStringLiteral("Planche suivante (Pg suiv.)");
const QString kCanvasTip =
    QStringLiteral("Molette ou Ctrl + / Ctrl - : zoom ; 0 : ajuster ; 1 : taille réelle ; "
                   "glisser ou flèches : déplacer ; Échap : fermer");

QString positionText(int index, int count) {
    return QStringLiteral("Planche %1 / %2").arg(index + 1).arg(count);
}

QString loadingText(int index, int count) {
    return QStringLiteral("Chargement de la planche %1 / %2…").arg(index + 1).arg(count);
}

const QColor kBackground(60, 60, 60);

// Runs decode on the thread pool and hands the result to then on the UI
// thread, unless owner is gone by then.
void decodeInBackground(QObject *owner, QByteArray body, int denominator,
                        std::function<void(const ScaledDecode &)> then) {
    auto *watcher = new QFutureWatcher<ScaledDecode>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, then] {
        const ScaledDecode result = watcher->result();
        watcher->deleteLater();
        then(result);
    });
    watcher->setFuture(
        QtConcurrent::run([body, denominator] { return decodeJpegScaled(body, denominator); }));
}

} // namespace

QString fullSizePlateUrl(const QString &contentBase, const QString &code) {
    return contentBase + QStringLiteral("integral/quorvel/jpgorig/") + code.left(3) +
           QLatin1Char('/') + code + QStringLiteral(".jpg");
}

// ---------------------------------------------------------------------------

PlateCanvas::PlateCanvas(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plateCanvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(200, 150);
    setToolTip(kCanvasTip);
    m_message = kFirstLoading;
}

void PlateCanvas::setPlate(QByteArray body, QSize fullSize, QImage decoded, int denominator) {
    m_body = std::move(body);
    m_fullSize = fullSize;
    m_decoded = std::move(decoded);
    m_denominator = denominator;
    m_message.clear();
    fit();
}

void PlateCanvas::setDecoded(QImage decoded, int denominator) {
    if (decoded.isNull())
        return;
    m_decoded = std::move(decoded);
    m_denominator = denominator;
    update();
}

void PlateCanvas::showMessage(const QString &text) {
    m_body.clear();
    m_decoded = QImage();
    m_fullSize = QSize();
    m_message = text;
    m_fitted = true;
    update();
    emit placementChanged();
}

void PlateCanvas::place(const ViewPlacement &p) {
    m_placement = p;
    update();
    emit placementChanged();
    if (hasPlate()) {
        const int wanted = decodeDenominator(p.scale);
        if (wanted != m_denominator)
            emit denominatorWanted(wanted);
    }
}

void PlateCanvas::fit() {
    m_fitted = true;
    if (m_fullSize.isEmpty()) {
        update();
        return;
    }
    place(fittedPlacement(QSizeF(m_fullSize), viewSize()));
}

void PlateCanvas::actualSize() {
    if (!hasPlate())
        return;
    m_fitted = false;
    place(actualSizePlacement(QSizeF(m_fullSize), viewSize(), m_placement, centre()));
}

void PlateCanvas::zoomBy(double factor, QPointF viewPoint) {
    if (!hasPlate())
        return;
    m_fitted = false;
    place(zoomedAround(QSizeF(m_fullSize), viewSize(), m_placement, factor, viewPoint));
}

void PlateCanvas::panBy(QPointF delta) {
    if (!hasPlate())
        return;
    ViewPlacement p = m_placement;
    p.origin += delta;
    place(clampedPan(QSizeF(m_fullSize), viewSize(), p));
}

void PlateCanvas::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (hasPlate()) {
        const QRectF target(m_placement.origin, QSizeF(m_fullSize) * m_placement.scale);
        // Only the part in view is scaled: a zoomed plate costs no more than a fitted one.
        const QRectF visible = target.intersected(QRectF(rect()));
        if (!visible.isEmpty()) {
            const double toDecoded = double(m_decoded.width()) / m_fullSize.width();
            const QRectF source((visible.topLeft() - target.topLeft()) / m_placement.scale *
                                    toDecoded,
                                visible.size() / m_placement.scale * toDecoded);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(visible, m_decoded, source);
        }
        ++m_plateFramesPainted;
    } else if (!m_message.isEmpty()) {
        QFont f = font();
        f.setPointSize(f.pointSize() + 6);
        f.setBold(true);
        painter.setFont(f);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
}

void PlateCanvas::resizeEvent(QResizeEvent *) {
    if (!hasPlate())
        return;
    if (m_fitted)
        fit();
    else
        place(clampedPan(QSizeF(m_fullSize), viewSize(), m_placement));
}

void PlateCanvas::wheelEvent(QWheelEvent *event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0.0)
        zoomBy(std::pow(kZoomStep, notches), event->position());
    event->accept();
}

void PlateCanvas::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && hasPlate()) {
        m_dragging = true;
        m_dragFrom = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
}

void PlateCanvas::mouseMoveEvent(QMouseEvent *event) {
    if (!m_dragging)
        return;
    const QPoint at = event->position().toPoint();
    panBy(QPointF(at - m_dragFrom));
    m_dragFrom = at;
}

void PlateCanvas::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
}

// ---------------------------------------------------------------------------

PlateViewer::PlateViewer(std::vector<PlateEntry> plates, int index, QString contentBase,
                         PlateImageSource source, QWidget *parent)
    : QWidget(parent, Qt::Window), m_plates(std::move(plates)),
      m_contentBase(std::move(contentBase)), m_source(std::move(source)) {
    setObjectName(QStringLiteral("PlateViewer"));
    setWindowTitle(kCaption);
    setFocusPolicy(Qt::StrongFocus);

    m_canvas = new PlateCanvas(this);
    auto makeButton = [this](const QString &name, const QString &caption, const QString &tip) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        // The keys belong to the window: a button with the focus would take the arrows.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    m_previous = makeButton(QStringLiteral("btnPlatePrevious"), kPreviousCaption, kPreviousTip);
    m_next = makeButton(QStringLiteral("btnPlateNext"), kNextCaption, kNextTip);
    connect(m_previous, &QPushButton::clicked, this, &PlateViewer::showPrevious);
    connect(m_next, &QPushButton::clicked, this, &PlateViewer::showNext);

    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("plateDescription"));
    m_description->setWordWrap(true);
    m_description->setTextFormat(Qt::PlainText);
    m_description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = m_description->font();
    f.setPointSize(f.pointSize() + 2);
    m_description->setFont(f);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("plateStatus"));
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(12);
    bar->addWidget(m_previous);
    bar->addWidget(m_description, 1);
    bar->addWidget(m_status);
    bar->addWidget(m_next);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_canvas, 1);
    layout->addLayout(bar);

    connect(m_canvas, &PlateCanvas::denominatorWanted, this, &PlateViewer::redecode);
    connect(m_canvas, &PlateCanvas::placementChanged, this, &PlateViewer::updateControls);
    resize(1024, 768);
    m_requested = -1;
    m_firstIndex = m_plates.empty() ? -1 : std::clamp(index, 0, int(m_plates.size()) - 1);
    if (m_plates.empty())
        m_canvas->showMessage(kUnavailable);
    updateControls();
}

void PlateViewer::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The first plate is asked for once the window has its size, so that it is
    // decoded at the scale it will be shown at.
    if (m_firstIndex >= 0) {
        const int index = std::exchange(m_firstIndex, -1);
        showPlate(index);
    }
}

PlateViewer::~PlateViewer() = default;

PlateViewer *PlateViewer::open(std::vector<PlateEntry> plates, int index, QString contentBase,
                               PlateImageSource source) {
    auto *viewer =
        new PlateViewer(std::move(plates), index, std::move(contentBase), std::move(source));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->showMaximized();
    viewer->activateWindow();
    return viewer;
}

void PlateViewer::showPlate(int index) {
    if (index < 0 || index >= int(m_plates.size()) || !m_source)
        return;
    m_requested = index;
    m_loading = true;
    const quint64 ticket = ++m_ticket;
    updateControls();
    QPointer<PlateViewer> self(this);
    try {
        m_source(fullSizePlateUrl(m_contentBase, m_plates[index].code),
                 [self, ticket, index](QByteArray body, bool ok) {
                     if (self)
                         self->arrived(ticket, index, std::move(body), ok);
                 });
    } catch (...) {
        // A source that throws is a plate that cannot be had.
        if (self && ticket == m_ticket)
            fail(index);
    }
}

void PlateViewer::showNext() {
    if (m_requested + 1 < int(m_plates.size()))
        showPlate(m_requested + 1);
}

void PlateViewer::showPrevious() {
    if (m_requested > 0)
        showPlate(m_requested - 1);
}

QSize PlateViewer::expectedCanvasSize() const {
    if (!(windowState() & Qt::WindowMaximized) || !isVisible())
        return m_canvas->size();
    // The window manager may not have maximised the window yet.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize available = s ? s->availableGeometry().size() : m_canvas->size();
    return available.expandedTo(size()) - (size() - m_canvas->size());
}

void PlateViewer::arrived(quint64 ticket, int index, QByteArray body, bool ok) {
    if (ticket != m_ticket)
        return; // overtaken by a later request
    const QSize size = ok ? jpegSize(body) : QSize();
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMaxPlatePixels) {
        fail(index);
        return;
    }
    const int denominator = decodeDenominator(fitScale(QSizeF(size), QSizeF(expectedCanvasSize())));
    QPointer<PlateViewer> self(this);
    decodeInBackground(this, body, denominator, [self, ticket, index, body](const ScaledDecode &r) {
        if (self)
            self->decoded(ticket, index, body, r);
    });
}

void PlateViewer::decoded(quint64 ticket, int index, QByteArray body, const ScaledDecode &result) {
    if (ticket != m_ticket)
        return;
    if (result.image.isNull()) {
        fail(index);
        return;
    }
    m_pendingDenominator = 0;
    ++m_decodeTicket;
    m_shown = index;
    m_loading = false;
    showCaption(index);
    m_canvas->setPlate(std::move(body), result.fullSize, result.image, result.denominator);
    updateControls();
}

void PlateViewer::fail(int index) {
    m_pendingDenominator = 0;
    ++m_decodeTicket;
    m_shown = index;
    m_loading = false;
    showCaption(index);
    m_canvas->showMessage(kUnavailable);
    updateControls();
}

void PlateViewer::redecode(int denominator) {
    if (!m_canvas->hasPlate() || denominator == m_pendingDenominator)
        return;
    m_pendingDenominator = denominator;
    const quint64 ticket = ++m_decodeTicket;
    const QByteArray body = m_canvas->body();
    QPointer<PlateViewer> self(this);
    decodeInBackground(this, body, denominator, [self, ticket, body](const ScaledDecode &r) {
        if (!self || ticket != self->m_decodeTicket)
            return;
        self->m_pendingDenominator = 0;
        // Still the same plate on screen (the same shared bytes)?
        if (self->m_canvas->body().constData() == body.constData() && !r.image.isNull())
            self->m_canvas->setDecoded(r.image, r.denominator);
    });
}

void PlateViewer::showCaption(int index) {
    const QString &description = m_plates[index].description;
    setWindowTitle(description.isEmpty() ? kCaption
                                         : kCaption + QStringLiteral(" — ") + description);
    m_description->setText(description);
    m_canvas->setAccessibleName(description);
}

void PlateViewer::updateControls() {
    const int count = int(m_plates.size());
    m_previous->setEnabled(m_requested > 0);
    m_next->setEnabled(m_requested >= 0 && m_requested + 1 < count);
    if (m_loading && m_shown >= 0) {
        m_status->setText(loadingText(m_requested, count));
    } else if (m_shown >= 0) {
        QString text = positionText(m_shown, count);
        if (m_canvas->hasPlate())
            text += QStringLiteral(" · %1 %").arg(qRound(m_canvas->placement().scale * 100));
        m_status->setText(text);
    } else {
        m_status->clear();
    }
}

void PlateViewer::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool keypad = mods & Qt::KeypadModifier;
    const QSizeF view(m_canvas->size());
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_PageDown:
        showNext();
        return;
    case Qt::Key_PageUp:
        showPrevious();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (ctrl || keypad) {
            m_canvas->zoomInCentre();
            return;
        }
        break;
    case Qt::Key_Minus:
        if (ctrl || keypad) {
            m_canvas->zoomOutCentre();
            return;
        }
        break;
    // "à" and "&" are the 0 and 1 keys of a French keyboard without Shift.
    case Qt::Key_0:
    case Qt::Key_Agrave:
        if (!ctrl) {
            m_canvas->fit();
            return;
        }
        break;
    case Qt::Key_1:
    case Qt::Key_Ampersand:
        if (!ctrl) {
            m_canvas->actualSize();
            return;
        }
        break;
    case Qt::Key_Left:
        m_canvas->panBy(QPointF(view.width() / 10, 0));
        return;
    case Qt::Key_Right:
        m_canvas->panBy(QPointF(-view.width() / 10, 0));
        return;
    case Qt::Key_Up:
        m_canvas->panBy(QPointF(0, view.height() / 10));
        return;
    case Qt::Key_Down:
        m_canvas->panBy(QPointF(0, -view.height() / 10));
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace orvanel
