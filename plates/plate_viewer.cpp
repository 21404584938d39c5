/*
 * Shows a list of plates in a window of their own, one at a time in the walking pane, with a kept
 * pane for side-by-side comparison. The JPEG bytes of each plate are asked from the ViewerImages
 * source and decoded in the background. The decode uses a denominator matched to the expected view
 * and is drawn on a PlateCanvas, while a thumbnail stands in until it arrives. After a plate is
 * drawn, its neighbours are fetched and decoded ahead into m_bodies and m_prepared. Tickets
 * discard decodes that end after the reader has moved on. Buttons and keys all act through run.
 */
#include "plates/plate_viewer.h"

#include "plates/grid_geometry.h"
#include "plates/plate_keeping.h"
#include "plates/scaled_decode.h"
#include "plates/viewer_keys.h"
#include "ui/failure.h"

#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvanel {
namespace {

// The viewer's texts, in one place (the commands' are in viewer_keys.cpp).
const QString kCaption = QStringLiteral("Planche");
// Shown on the canvas when a plate's bytes cannot be had or decoded, and when there are no plates
// at all.
const QString kUnavailable = QStringLiteral("Image indisponible");
const QString kLoading = QStringLiteral("Chargement…");
const QString kBrightness = QStringLiteral("Luminosité");
const QString kContrast = QStringLiteral("Contraste");
const QString kReferenceCopied = QStringLiteral("Référence copiée dans le presse-papiers");
const QString kImageCopied = QStringLiteral("Image copiée dans le presse-papiers");

// Positions count from 1: index 0 of 12 reads "Planche 1 / 12".
QString positionText(int index, int count) {
    return QStringLiteral("Planche %1 / %2").arg(index + 1).arg(count);
}

QString loadingText(int index, int count) {
    return QStringLiteral("Chargement de la planche %1 / %2…").arg(index + 1).arg(count);
}

// Positive values get an explicit plus, so 5 shows "+5", while 0 and -5 show "0" and "-5".
QString signedValue(int value) {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

// A neighbour decoded ahead is kept only when it is no larger than this.
constexpr qint64 kMaxDecodeAheadBytes = 64LL * 1024 * 1024;

// Runs decode on the thread pool and hands the result to then on the UI
// thread, unless owner is gone by then.
void decodeInBackground(QObject *owner, QByteArray body, int denominator,
                        std::function<void(const ScaledDecode &)> then) {
    // The watcher is parented to owner, so if owner is destroyed first the watcher goes with it
    // and then never runs.
    auto *watcher = new QFutureWatcher<ScaledDecode>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, then] {
        // The result is read before the watcher is scheduled for deletion. then runs on the thread
        // the watcher lives on, which is the UI thread.
        const ScaledDecode result = watcher->result();
        watcher->deleteLater();
        then(result);
    });
    // body is captured by value, so the worker decodes its own implicitly shared copy of the
    // bytes.
    watcher->setFuture(
        QtConcurrent::run([body, denominator] { return decodeJpegScaled(body, denominator); }));
}

} // namespace

// The URL is the plain concatenation of contentBase and the plate's full-size path.
QString fullSizePlateUrl(const QString &contentBase, const QString &code) {
    return contentBase + plates::fullSizePath(code);
}

QString thumbnailPlateUrl(const QString &contentBase, const QString &code) {
    return contentBase + plates::thumbnailPath(code);
}

// ---------------------------------------------------------------------------

PlateViewer::PlateViewer(std::vector<PlateEntry> plates, int index, QString contentBase,
                         ViewerImages images, QWidget *parent)
    : QWidget(parent, Qt::Window), m_plates(std::move(plates)),
      m_contentBase(std::move(contentBase)), m_images(std::move(images)) {
    setObjectName(QStringLiteral("plateViewer"));
    setWindowTitle(kCaption);
    setFocusPolicy(Qt::StrongFocus);
    // The keeper for this window's own menus and commands; its failures are reported through
    // showFailure over this window.
    m_keeper = new PlateKeeper(this);
    // After the plate's first paint, or a moment after it was set when no
    // paint comes (a hidden window).
    m_lookAroundTimer = new QTimer(this);
    // Single-shot, and restarted by each lookAroundSoon, so only the latest plate's neighbours are
    // sought.
    m_lookAroundTimer->setSingleShot(true);
    m_lookAroundTimer->setInterval(200);
    connect(m_lookAroundTimer, &QTimer::timeout, this, [this] {
        // m_lookAroundAt is set back to -1 by lookAround and by showPlate, so neither the timer
        // nor plateDrawn starts a look-around twice for one plate.
        if (m_lookAroundAt >= 0)
            lookAround(m_lookAroundAt);
    });
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setSingleShot(true);
    // A notice, such as a copy confirmation, replaces the status for 2.5 s; afterwards
    // updateControls restores the position or loading text.
    m_noticeTimer->setInterval(2500);
    connect(m_noticeTimer, &QTimer::timeout, this, [this] {
        m_notice.clear();
        updateControls();
    });
    connect(m_keeper, &PlateKeeper::failed, this,
            [this](const QString &message) { showFailure(this, message); });

    auto *panes = new QHBoxLayout;
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(4);
    // Both panes are built the same way; i is captured by value so that each connection knows its
    // pane.
    for (int i : {kKept, kWalking}) {
        Pane &pane = m_panes[i];
        pane.box = new QWidget(this);
        pane.canvas = new PlateCanvas(pane.box);
        pane.caption = new QLabel(pane.box);
        pane.caption->setTextFormat(Qt::PlainText);
        pane.caption->setWordWrap(true);
        pane.caption->setMargin(4);
        // Captions are visible only while comparing; showCaptions sets that.
        pane.caption->hide();
        if (i == kKept) {
            pane.canvas->setObjectName(QStringLiteral("plateCanvasKept"));
            pane.caption->setObjectName(QStringLiteral("plateCaptionKept"));
        } else {
            pane.caption->setObjectName(QStringLiteral("plateCaptionWalking"));
        }
        auto *column = new QVBoxLayout(pane.box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(pane.caption);
        column->addWidget(pane.canvas, 1);
        panes->addWidget(pane.box, 1);
        // The canvas asks for another denominator when its scale changes, and redecode decodes the
        // same bytes again at that denominator.
        connect(pane.canvas, &PlateCanvas::denominatorWanted, this,
                [this, i](int denominator) { redecode(m_panes[i], denominator); });
        connect(pane.canvas, &PlateCanvas::placementChanged, this, [this, i] {
            if (i == kWalking && (canvas()->hasPlate() || canvas()->isStandIn()))
                m_lastView = canvas()->keptView();
            updateControls();
        });
        // A user's move of either pane is mirrored to the other when synchronised.
        connect(pane.canvas, &PlateCanvas::viewMovedByUser, this, [this, i] { paneMoved(i); });
        connect(pane.canvas, &PlateCanvas::pressed, this, [this, i] { setActive(i); });
        if (i == kWalking)
            connect(pane.canvas, &PlateCanvas::plateDrawn, this, [this] {
                if (m_lookAroundAt >= 0)
                    lookAround(m_lookAroundAt);
            });
        pane.canvas->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pane.canvas, &PlateCanvas::customContextMenuRequested, this,
                [this, i](const QPoint &at) {
                    setActive(i);
                    const Pane &p = m_panes[i];
                    // No menu is shown for an empty pane or one whose image is not whole.
                    // Otherwise the keeper is given the pane's own bytes, so nothing is fetched
                    // again.
                    if (p.plate < 0 || !p.canvas->isWhole())
                        return;
                    const QByteArray body = p.canvas->body();
                    QMenu *menu = m_keeper->menuFor(
                        m_plates[p.plate], [body](auto done) { done(body, true); }, this);
                    menu->popup(p.canvas->mapToGlobal(at));
                });
    }
    // The kept pane stays hidden until comparing is turned on.
    m_panes[kKept].box->hide();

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
    // Steady widths and heights: a new status or a short description must not
    // resize the panes under the reader's eyes.
    int statusWidth = 0;
    // The status width is set by the widest of the loading text with four-digit numbers ("9999 /
    // 9999") and the two notices.
    for (const QString &text : {loadingText(9998, 9999), kReferenceCopied, kImageCopied})
        statusWidth = std::max(statusWidth, m_status->fontMetrics().horizontalAdvance(text));
    m_status->setMinimumWidth(statusWidth + 8);
    // Room for two lines of the enlarged description font, plus a few pixels.
    m_description->setMinimumHeight(QFontMetrics(f).lineSpacing() * 2 + 4);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(8);
    bar->addWidget(makeButton(ViewerCommand::Previous, this));
    bar->addSpacing(8);
    bar->addWidget(m_description, 1);
    bar->addWidget(m_status);
    bar->addSpacing(8);
    bar->addWidget(makeButton(ViewerCommand::Next, this));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addLayout(panes, 1);
    layout->addLayout(bar);

    resize(1024, 768);
    // The start index is clamped, so -1 or 50 with 12 plates starts at 0 or 11. With no plates it
    // stays -1: nothing is loaded and the unavailable message shows.
    m_firstIndex = m_plates.empty() ? -1 : std::clamp(index, 0, int(m_plates.size()) - 1);
    if (m_plates.empty())
        canvas()->showMessage(kUnavailable);
    updateControls();
}

QAbstractButton *PlateViewer::makeButton(ViewerCommand command, QWidget *parent) {
    const ViewerCommandText &text = viewerCommand(command);
    QAbstractButton *button = nullptr;
    // Previous and Next are push buttons in the bottom bar; every other command is a flat,
    // text-only tool button.
    if (command == ViewerCommand::Previous || command == ViewerCommand::Next) {
        button = new QPushButton(text.caption, parent);
    } else {
        auto *tool = new QToolButton(parent);
        tool->setText(text.caption);
        tool->setAutoRaise(true);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button = tool;
    }
    button->setObjectName(QLatin1String(text.objectName));
    button->setToolTip(text.tip());
    button->setAccessibleName(text.action);
    // The keys belong to the window: a button with the focus would take the arrows.
    button->setFocusPolicy(Qt::NoFocus);
    // Invert, Compare and Synchronise are toggles; updateControls sets their checked state from
    // the viewer's state after each command.
    if (command == ViewerCommand::Invert || command == ViewerCommand::Compare ||
        command == ViewerCommand::Synchronise)
        button->setCheckable(true);
    // A checkable button turns itself on or off before it runs: the command
    // then sets the state it finds.
    connect(button, &QAbstractButton::clicked, this, [this, command] { run(command); });
    // Buttons are found by command, so updateControls can enable and check them; a later button
    // for the same command would replace the earlier one.
    m_buttons[command] = button;
    return button;
}

QWidget *PlateViewer::buildToolBar() {
    // A tool bar: on a narrow screen what does not fit goes under its » button.
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("plateViewerTools"));
    bar->setFloatable(false);
    bar->setMovable(false);
    bar->setFocusPolicy(Qt::NoFocus);
    const auto label = [bar](const QString &text, const char *name) {
        auto *l = new QLabel(text, bar);
        l->setObjectName(QLatin1String(name));
        l->setMargin(4);
        return l;
    };
    // Value labels are wide enough for "+100", so the bar does not shift as brightness or contrast
    // change.
    const auto value = [&](const char *name) {
        QLabel *l = label(QStringLiteral("0"), name);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("+100")) + 8);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    using C = ViewerCommand;
    for (C c : {C::ZoomOut, C::ZoomIn, C::Fit, C::ActualSize})
        bar->addWidget(makeButton(c, bar));
    bar->addSeparator();
    for (C c : {C::TurnLeft, C::TurnRight})
        bar->addWidget(makeButton(c, bar));
    bar->addSeparator();
    bar->addWidget(label(kBrightness, "lblBrightness"));
    bar->addWidget(makeButton(C::BrightnessDown, bar));
    // m_brightness and m_contrast are set here, and updateControls writes the active canvas's ink
    // into them.
    bar->addWidget(m_brightness = value("lblBrightnessValue"));
    bar->addWidget(makeButton(C::BrightnessUp, bar));
    bar->addWidget(label(kContrast, "lblContrast"));
    bar->addWidget(makeButton(C::ContrastDown, bar));
    bar->addWidget(m_contrast = value("lblContrastValue"));
    bar->addWidget(makeButton(C::ContrastUp, bar));
    for (C c : {C::Invert, C::ResetInk})
        bar->addWidget(makeButton(c, bar));
    bar->addSeparator();
    for (C c : {C::Compare, C::Synchronise})
        bar->addWidget(makeButton(c, bar));
    bar->addSeparator();
    for (C c : {C::CopyReference, C::CopyImage, C::Save, C::Print, C::ExportPdf})
        bar->addWidget(makeButton(c, bar));
    bar->addSeparator();
    for (C c : {C::Keys, C::Close})
        bar->addWidget(makeButton(c, bar));
    return bar;
}

void PlateViewer::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The first plate is asked for once the window has its size, so that it is
    // decoded at the scale it will be shown at.
    if (m_firstIndex >= 0) {
        // std::exchange leaves -1 behind, so showing the window again after a hide does not reload
        // the first plate.
        const int index = std::exchange(m_firstIndex, -1);
        showPlate(index);
    }
}

PlateViewer::~PlateViewer() = default;

PlateViewer *PlateViewer::open(std::vector<PlateEntry> plates, int index, QString contentBase,
                               ViewerImages images) {
    auto *viewer =
        new PlateViewer(std::move(plates), index, std::move(contentBase), std::move(images));
    // The viewer deletes itself when closed; PlateShowcase holds it through a QPointer.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->showMaximized();
    viewer->activateWindow();
    return viewer;
}

// --- walking through the plates --------------------------------------------

std::optional<RelativeView> PlateViewer::viewToKeep() const {
    const PlateCanvas *c = canvas();
    // Returns the current canvas's view when it shows something, and otherwise the last remembered
    // view, which may be empty.
    if (c->hasPlate() || c->isStandIn())
        return c->keptView();
    return m_lastView;
}

void PlateViewer::showPlate(int index) {
    // Without a plate source nothing can be fetched, so navigation is ignored.
    if (index < 0 || index >= int(m_plates.size()) || !m_images.plate)
        return;
    // Asking again for a plate that is already shown and settled does nothing. While that plate is
    // still loading, the request is set up again under a new ticket.
    if (index == m_requested && index == m_shown && !m_loading)
        return; // already there
    m_lastView = viewToKeep();
    m_lookAroundAt = -1; // the reader has moved on
    m_lookAroundTimer->stop();
    m_requested = index;
    m_loading = true;
    // The new ticket makes any decodeToShow still running for an earlier request drop its result.
    ++m_ticket;
    m_panes[kWalking].plate = index;
    setActive(kWalking);
    if (const auto ready = m_prepared.find(index); ready != m_prepared.end()) {
        const Prepared prepared = ready->second;
        showDecoded(index, prepared);
        return;
    }
    // Otherwise the thumbnail stands in, and the plate's bytes are decoded if held or asked for if
    // not.
    showStandIn(index);
    if (m_bodies.count(index))
        decodeToShow(index);
    else
        ask(index);
    updateControls();
}

void PlateViewer::showNext() {
    // Steps from the requested plate, not the shown one, so repeated presses keep moving ahead
    // while a plate loads.
    if (m_requested + 1 < int(m_plates.size()))
        showPlate(m_requested + 1);
}

void PlateViewer::showPrevious() {
    if (m_requested > 0)
        showPlate(m_requested - 1);
}

void PlateViewer::showStandIn(int index) {
    QImage thumbnail;
    if (m_images.thumbnail) {
        // The thumbnail source answers synchronously with bytes or an empty array; the bytes are
        // decoded here on the UI thread with denominator 1.
        const QByteArray body =
            m_images.thumbnail(thumbnailPlateUrl(m_contentBase, m_plates[index].code));
        if (!body.isEmpty())
            thumbnail = decodeJpegScaled(body, 1).image;
    }
    if (thumbnail.isNull())
        canvas()->showMessage(kLoading);
    else
        canvas()->showStandIn(thumbnail, m_lastView);
    showCaptions();
}

void PlateViewer::ask(int index) {
    if (m_asking.count(index))
        return; // under way: its answer will do
    m_asking.insert(index);
    // The answer may come after the viewer has closed; the QPointer turns it into nothing then.
    QPointer<PlateViewer> self(this);
    try {
        // A source that throws synchronously is treated as a failed answer for this index.
        m_images.plate(fullSizePlateUrl(m_contentBase, m_plates[index].code),
                       [self, index](QByteArray body, bool ok) {
                           if (self)
                               self->arrived(index, std::move(body), ok);
                       });
    } catch (...) {
        // A source that throws is a plate that cannot be had.
        if (self)
            arrived(index, {}, false);
    }
}

void PlateViewer::arrived(int index, QByteArray body, bool ok) {
    // The index leaves m_asking whatever the outcome, so a failed plate can be asked for again.
    m_asking.erase(index);
    if (!inReach(index))
        return; // the reader has gone elsewhere
    // A neighbour's bytes are kept too, so moving to it needs only a decode.
    if (ok)
        m_bodies[index] = body;
    // The answer for the plate being waited on is decoded for display or shown as unavailable; a
    // neighbour's answer is decoded ahead.
    if (index == m_requested && m_loading) {
        if (ok)
            decodeToShow(index);
        else
            fail(index);
    } else if (ok) {
        prepare(index);
    }
}

int PlateViewer::denominatorToShow(QSize fullSize) const {
    // Takes the plate's size after its quarter turns and scales it into the expected canvas, at
    // the remembered relative view if there is one, else fitted. It multiplies by the device pixel
    // ratio, and decodeDenominator turns the result into the denominator for the decode.
    const QSizeF placed = turnedSize(QSizeF(fullSize), canvas()->quarterTurns());
    const QSizeF view(expectedCanvasSize());
    const double scale =
        m_lastView ? placementFor(placed, view, *m_lastView).scale : fitScale(placed, view);
    return decodeDenominator(scale * canvas()->pixelRatio());
}

void PlateViewer::decodeToShow(int index) {
    if (m_preparing.count(index))
        return; // decoded ahead already: shown when it ends
    const QByteArray body = m_bodies[index];
    const QSize size = jpegSize(body);
    // The pixel count is multiplied in 64 bits. An unreadable JPEG size or a count over
    // kMaxPlatePixels shows the plate as unavailable.
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMaxPlatePixels) {
        fail(index);
        return;
    }
    // The ticket taken now is compared when the decode ends; any showPlate in between makes the
    // result stale, and it is dropped.
    const quint64 ticket = m_ticket;
    QPointer<PlateViewer> self(this);
    decodeInBackground(
        this, body, denominatorToShow(size), [self, ticket, index, body](const ScaledDecode &r) {
            if (!self || ticket != self->m_ticket)
                return;
            if (r.image.isNull()) {
                self->fail(index);
                return;
            }
            self->showDecoded(index, {body, r.image, r.fullSize, r.denominator, r.whole});
        });
}

void PlateViewer::showDecoded(int index, const Prepared &prepared) {
    Pane &pane = m_panes[kWalking];
    // Bumping the pane's ticket and clearing its pending denominator drops any redecode of the
    // previous plate that is still running.
    pane.pendingDenominator = 0;
    ++pane.decodeTicket;
    m_shown = index;
    m_loading = false;
    pane.plate = index;
    canvas()->setPlate(prepared.body, prepared.fullSize, prepared.image, prepared.denominator,
                       prepared.whole, m_lastView);
    showCaptions();
    updateControls();
    // Neighbours are sought after the first paint, or 200 ms later, rather than right away.
    lookAroundSoon(index);
}

void PlateViewer::fail(int index) {
    Pane &pane = m_panes[kWalking];
    pane.pendingDenominator = 0;
    ++pane.decodeTicket;
    m_shown = index;
    m_loading = false;
    pane.plate = index;
    m_bodies.erase(index); // asked again when the reader comes back to it
    canvas()->showMessage(kUnavailable);
    showCaptions();
    updateControls();
    // Unlike showDecoded, the neighbours are sought at once rather than after a paint.
    lookAround(index);
}

void PlateViewer::lookAroundSoon(int index) {
    // The neighbours' downloads and decodes would take the cores the paint needs.
    m_lookAroundAt = index;
    m_lookAroundTimer->start();
}

void PlateViewer::lookAround(int index) {
    m_lookAroundAt = -1;
    m_lookAroundTimer->stop();
    // What is out of reach goes: at most three plates' bytes and two decodes are held.
    std::erase_if(m_bodies, [this](const auto &entry) { return !inReach(entry.first); });
    // The requested plate's prepared decode is dropped as well, since it is shown or being shown;
    // only neighbours stay prepared.
    std::erase_if(m_prepared, [this](const auto &entry) {
        return !inReach(entry.first) || entry.first == m_requested;
    });
    // The next plate is handled before the previous one: held bytes are decoded ahead, missing
    // ones asked for.
    for (int n : {index + 1, index - 1}) {
        if (n < 0 || n >= int(m_plates.size()))
            continue;
        if (!m_bodies.count(n))
            ask(n);
        else
            prepare(n);
    }
}

void PlateViewer::prepare(int index) {
    // Nothing is done when the plate is already decoded, being decoded, or its bytes are not here.
    if (m_prepared.count(index) || m_preparing.count(index) || !m_bodies.count(index))
        return;
    const QByteArray body = m_bodies[index];
    const QSize size = jpegSize(body);
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMaxPlatePixels)
        return;
    // The neighbour is decoded at the denominator it would be shown at now.
    const int denominator = denominatorToShow(size);
    // The estimate is three bytes per pixel, with sides rounded up. A 6000×4000 JPEG at
    // denominator 2 gives 3000×2000×3 = 18 000 000 bytes, which is kept. At denominator 1 it gives
    // 72 000 000, over the 64 MiB limit, so the plate is not decoded ahead.
    const qint64 bytes = qint64((size.width() + denominator - 1) / denominator) *
                         ((size.height() + denominator - 1) / denominator) * 3;
    if (bytes > kMaxDecodeAheadBytes)
        return;
    // While the plate is in m_preparing, decodeToShow leaves it to this decode.
    m_preparing.insert(index);
    QPointer<PlateViewer> self(this);
    decodeInBackground(this, body, denominator, [self, index, body](const ScaledDecode &r) {
        if (!self)
            return;
        self->m_preparing.erase(index);
        if (r.image.isNull() || !self->inReach(index))
            return;
        const Prepared prepared{body, r.image, r.fullSize, r.denominator, r.whole};
        // A plate the reader has meanwhile asked for, still loading, is shown straight away. Any
        // other neighbour is stored. The requested plate, once settled, is dropped.
        if (index == self->m_requested && self->m_loading)
            self->showDecoded(index, prepared);
        else if (index != self->m_requested)
            self->m_prepared[index] = prepared;
    });
}

QSize PlateViewer::expectedCanvasSize() const {
    const PlateCanvas *c = canvas();
    // The canvas's present size is used except for a visible, maximised window that is not
    // comparing.
    if (!(windowState() & Qt::WindowMaximized) || !isVisible() || m_comparing)
        return c->size();
    // The window manager may not have maximised the window yet.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize available = s ? s->availableGeometry().size() : c->size();
    // Returns the screen's available size, grown to at least the window size, less the window's
    // non-canvas space. A 1024×768 window with a 1024×700 canvas on a 1920×1040 screen gives
    // 1920×972.
    return available.expandedTo(size()) - (size() - c->size());
}

void PlateViewer::redecode(Pane &pane, int denominator) {
    PlateCanvas *c = pane.canvas;
    // Nothing is redone without a picture, or when that denominator is already being decoded.
    if (!c->hasPlate() || denominator == pane.pendingDenominator)
        return;
    pane.pendingDenominator = denominator;
    // The pane's ticket makes any earlier redecode of this pane drop its result; showDecoded, fail
    // and setComparing bump it too.
    const quint64 ticket = ++pane.decodeTicket;
    const QByteArray body = c->body();
    QPointer<PlateViewer> self(this);
    // The pane pointer is used only after self confirms the viewer still exists.
    Pane *p = &pane;
    decodeInBackground(this, body, denominator, [self, p, ticket, body](const ScaledDecode &r) {
        if (!self || ticket != p->decodeTicket)
            return;
        p->pendingDenominator = 0;
        // Still the same plate in the pane (the same shared bytes)?
        if (p->canvas->body().constData() == body.constData() && !r.image.isNull())
            p->canvas->setDecoded(r.image, r.denominator);
    });
}

// --- compare ------------------------------------------------------------------

void PlateViewer::setComparing(bool on) {
    // Setting the same state only refreshes the controls, which puts a toggled button back to the
    // real state.
    if (on == m_comparing) {
        updateControls();
        return;
    }
    m_comparing = on;
    Pane &kept = m_panes[kKept];
    if (on) {
        // The kept pane takes the walking pane's plate and copies its canvas at this moment; the
        // walking pane goes on walking.
        kept.plate = m_panes[kWalking].plate;
        kept.box->show();
        kept.canvas->copyFrom(*canvas());
    } else {
        kept.box->hide();
        kept.plate = -1;
        // Bumping the ticket drops any redecode still running for the kept pane.
        ++kept.decodeTicket;
        kept.pendingDenominator = 0;
        kept.canvas->showMessage(QString()); // its picture is let go
    }
    // The walking pane is made active either way.
    setActive(kWalking);
    showCaptions();
    updateControls();
}

void PlateViewer::setSynchronised(bool on) {
    m_synchronised = on;
    if (on && m_comparing)
        paneMoved(m_active); // the other pane comes to this one's view
    updateControls();
}

void PlateViewer::paneMoved(int pane) {
    // m_syncing stops the move made here from being mirrored back if the other pane reports it.
    if (!m_comparing || !m_synchronised || m_syncing)
        return;
    m_syncing = true;
    // 1 - pane names the other pane, which needs kKept and kWalking to be 0 and 1.
    m_panes[1 - pane].canvas->showRelativeView(m_panes[pane].canvas->relativeView());
    m_syncing = false;
}

void PlateViewer::setActive(int pane) {
    // Outside compare mode the walking pane is always active, and no pane is outlined.
    m_active = m_comparing ? pane : kWalking;
    for (int i : {kKept, kWalking})
        m_panes[i].canvas->setOutlined(m_comparing && i == m_active);
    showCaptions();
    updateControls();
}

// --- texts and controls -------------------------------------------------------

int PlateViewer::plateNumber() const {
    const int plate = m_panes[m_active].plate;
    // Counts from 1, and is 0 when the active pane is empty.
    return plate < 0 ? 0 : plate + 1;
}

double PlateViewer::zoom() const {
    const PlateCanvas *c = activeCanvas();
    if (!c->hasPlate() && !c->isStandIn())
        return 1.0;
    return c->relativeView().zoom;
}

QString PlateViewer::caption() const {
    return m_description->text();
}

bool PlateViewer::isBusy() const {
    return m_loading || m_keeper->isBusy();
}

void PlateViewer::showCaptions() {
    const int count = int(m_plates.size());
    for (Pane &pane : m_panes) {
        // An empty pane only has its caption cleared.
        if (pane.plate < 0) {
            pane.caption->clear();
            continue;
        }
        const QString &description = m_plates[pane.plate].description;
        const QString position = positionText(pane.plate, count);
        pane.caption->setText(
            description.isEmpty() ? position : position + QStringLiteral(" — ") + description);
        // The canvas's accessible name is the description, or the position when there is none.
        pane.canvas->setAccessibleName(description.isEmpty() ? position : description);
        pane.caption->setVisible(m_comparing);
    }
    // The window title and the bottom description follow the active pane.
    const int plate = m_panes[m_active].plate;
    const QString description = plate < 0 ? QString() : m_plates[plate].description;
    setWindowTitle(description.isEmpty() ? kCaption
                                         : kCaption + QStringLiteral(" — ") + description);
    m_description->setText(description);
}

void PlateViewer::updateControls() {
    const int count = int(m_plates.size());
    const auto enable = [this](ViewerCommand c, bool on) {
        if (auto *b = m_buttons[c])
            b->setEnabled(on);
    };
    const auto check = [this](ViewerCommand c, bool on) {
        if (auto *b = m_buttons[c])
            b->setChecked(on);
    };
    // Previous and Next follow the requested plate. With 12 plates, requested 11 disables Next,
    // and -1 disables both.
    enable(ViewerCommand::Previous, m_requested > 0);
    enable(ViewerCommand::Next, m_requested >= 0 && m_requested + 1 < count);
    const PlateCanvas *c = activeCanvas();
    // Commands that work on the image are enabled only when the active canvas reports hasPlate.
    const bool picture = c->hasPlate();
    for (ViewerCommand k : {ViewerCommand::ZoomIn, ViewerCommand::ZoomOut, ViewerCommand::Fit,
                            ViewerCommand::ActualSize, ViewerCommand::CopyImage,
                            ViewerCommand::Save, ViewerCommand::Print, ViewerCommand::ExportPdf})
        enable(k, picture);
    enable(ViewerCommand::CopyReference, m_panes[m_active].plate >= 0);
    enable(ViewerCommand::Synchronise, m_comparing);
    check(ViewerCommand::Invert, c->ink().inverted);
    check(ViewerCommand::Compare, m_comparing);
    check(ViewerCommand::Synchronise, m_synchronised);
    m_brightness->setText(signedValue(c->ink().brightness));
    m_contrast->setText(signedValue(c->ink().contrast));

    // The status shows a pending notice first, then the loading text for the walking pane, then
    // the position with the scale as a percentage (0.5 shows "50 %"), and otherwise nothing.
    if (!m_notice.isEmpty()) {
        m_status->setText(m_notice);
    } else if (m_loading && m_active == kWalking && m_requested >= 0) {
        m_status->setText(loadingText(m_requested, count));
    } else if (m_panes[m_active].plate >= 0) {
        QString text = positionText(m_panes[m_active].plate, count);
        if (c->hasPlate())
            text += QStringLiteral(" · %1 %").arg(qRound(c->placement().scale * 100));
        m_status->setText(text);
    } else {
        m_status->clear();
    }
}

// --- commands -------------------------------------------------------------------

void PlateViewer::changeInk(int brightnessSteps, int contrastSteps, bool invert, bool reset) {
    PlateCanvas *c = activeCanvas();
    // A reset starts from a default Ink before any steps apply. Each step is kInkStep, and both
    // values are clamped to ±kInkLimit.
    Ink ink = reset ? Ink() : c->ink();
    ink.brightness = std::clamp(ink.brightness + brightnessSteps * kInkStep, -kInkLimit, kInkLimit);
    ink.contrast = std::clamp(ink.contrast + contrastSteps * kInkStep, -kInkLimit, kInkLimit);
    if (invert)
        ink.inverted = !ink.inverted;
    c->setInk(ink);
    updateControls();
}

void PlateViewer::tell(const QString &notice) {
    m_notice = notice;
    // Restarting the timer lets a new notice last its full 2.5 s.
    m_noticeTimer->start();
    updateControls();
}

void PlateViewer::keep(ViewerCommand command) {
    const Pane &pane = m_panes[m_active];
    // There is nothing to keep from an empty pane.
    if (pane.plate < 0)
        return;
    const PlateEntry &plate = m_plates[pane.plate];
    // The reference needs no image, so it can be copied while the plate loads or is missing.
    if (command == ViewerCommand::CopyReference) {
        m_keeper->copyReference(plate);
        tell(kReferenceCopied);
        return;
    }
    const PlateCanvas *c = pane.canvas;
    // Image commands need the whole bytes; otherwise the reason, naming the plate's code, is
    // shown.
    if (!c->isWhole()) {
        QString why;
        if (c->isStandIn())
            why = QStringLiteral("La planche %1 est encore en chargement.");
        else if (c->hasPlate())
            why = QStringLiteral("L'image de la planche %1 n'est arrivée qu'en partie : elle ne "
                                 "peut être ni copiée, ni enregistrée, ni imprimée.");
        else
            why = QStringLiteral("L'image de la planche %1 n'est pas disponible.");
        showFailure(this, why.arg(plate.code));
        return;
    }
    const QByteArray body = c->body();
    // The keeper is handed the bytes the canvas already holds, through a source that answers at
    // once.
    const PlateKeeper::BodySource source = [body](auto done) { done(body, true); };
    switch (command) {
    case ViewerCommand::CopyImage: {
        m_keeper->copyImage(plate, source);
        tell(kImageCopied);
        break;
    }
    case ViewerCommand::Save:
        m_keeper->save(plate, source);
        break;
    case ViewerCommand::Print:
        m_keeper->print(plate, source, c->quarterTurns(), c->ink());
        break;
    case ViewerCommand::ExportPdf:
        m_keeper->exportPdf(plate, source, c->quarterTurns(), c->ink());
        break;
    // run sends only the keeping commands here, and CopyReference is handled above.
    default:
        break;
    }
}

ViewerKeysHelp *PlateViewer::keysHelp() const {
    return m_keysHelp;
}

void PlateViewer::toggleKeysHelp() {
    // A press while the help is visible closes it. Otherwise the help window is created on first
    // use and brought to the front.
    if (m_keysHelp && m_keysHelp->isVisible()) {
        m_keysHelp->close();
        return;
    }
    if (!m_keysHelp)
        m_keysHelp = new ViewerKeysHelp(this);
    m_keysHelp->show();
    m_keysHelp->raise();
    m_keysHelp->activateWindow();
}

void PlateViewer::run(ViewerCommand command) {
    using C = ViewerCommand;
    PlateCanvas *c = activeCanvas();
    switch (command) {
    case C::Previous:
        showPrevious();
        break;
    case C::Next:
        showNext();
        break;
    case C::ZoomOut:
        c->zoomOutCentre();
        break;
    case C::ZoomIn:
        c->zoomInCentre();
        break;
    case C::Fit:
        c->fit();
        break;
    case C::ActualSize:
        c->actualSize();
        break;
    case C::TurnLeft:
        c->turnBy(-1);
        break;
    case C::TurnRight:
        c->turnBy(1);
        break;
    case C::BrightnessDown:
        changeInk(-1, 0, false, false);
        break;
    case C::BrightnessUp:
        changeInk(1, 0, false, false);
        break;
    case C::ContrastDown:
        changeInk(0, -1, false, false);
        break;
    case C::ContrastUp:
        changeInk(0, 1, false, false);
        break;
    case C::Invert:
        changeInk(0, 0, true, false);
        break;
    case C::ResetInk:
        changeInk(0, 0, false, true);
        break;
    case C::Compare:
        setComparing(!m_comparing);
        break;
    case C::Synchronise:
        setSynchronised(!m_synchronised);
        break;
    case C::CopyReference:
    case C::CopyImage:
    case C::Save:
    case C::Print:
    case C::ExportPdf:
        keep(command);
        break;
    case C::Keys:
        toggleKeysHelp();
        break;
    case C::Close:
        close();
        break;
    }
    // Controls are refreshed after every command, which also brings each toggle button back to the
    // real state.
    updateControls();
}

bool PlateViewer::focusNextPrevChild(bool next) {
    // Tab moves between the panes, not between the buttons (they take no focus).
    if (m_comparing) {
        setActive(m_active == kKept ? kWalking : kKept);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void PlateViewer::keyPressEvent(QKeyEvent *event) {
    using C = ViewerCommand;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool keypad = mods & Qt::KeypadModifier;
    PlateCanvas *c = activeCanvas();
    const QSizeF view(c->size());
    // plain runs its command only without Ctrl, so Ctrl+R, Ctrl+0 and the like pass on to QWidget.
    const auto plain = [&](C command) {
        if (ctrl)
            return false;
        run(command);
        return true;
    };
    bool done = true;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_F1:
    case Qt::Key_Question:
        run(C::Keys);
        break;
    case Qt::Key_PageDown:
        showNext();
        break;
    case Qt::Key_PageUp:
        showPrevious();
        break;
    case Qt::Key_Home:
        showPlate(0);
        break;
    case Qt::Key_End:
        showPlate(int(m_plates.size()) - 1);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // + and = zoom only with Ctrl or from the keypad; - likewise.
        done = (ctrl || keypad);
        if (done)
            run(C::ZoomIn);
        break;
    case Qt::Key_Minus:
        done = (ctrl || keypad);
        if (done)
            run(C::ZoomOut);
        break;
    // "à" and "&" are the 0 and 1 keys of a French keyboard without Shift.
    case Qt::Key_0:
    case Qt::Key_Agrave:
        done = plain(C::Fit);
        break;
    case Qt::Key_1:
    case Qt::Key_Ampersand:
        done = plain(C::ActualSize);
        break;
    case Qt::Key_Left:
        // Arrows pan the active canvas by a tenth of its size, Left and Up with positive offsets.
        // On a 1000×800 canvas, Left pans by (100, 0) and Down by (0, -80).
        c->panBy(QPointF(view.width() / 10, 0));
        break;
    case Qt::Key_Right:
        c->panBy(QPointF(-view.width() / 10, 0));
        break;
    case Qt::Key_Up:
        c->panBy(QPointF(0, view.height() / 10));
        break;
    case Qt::Key_Down:
        c->panBy(QPointF(0, -view.height() / 10));
        break;
    case Qt::Key_R:
        done = plain(shift ? C::TurnLeft : C::TurnRight);
        break;
    case Qt::Key_L:
        done = plain(shift ? C::BrightnessDown : C::BrightnessUp);
        break;
    // With Ctrl, C copies the image, or the reference with Shift. Without Ctrl it raises contrast,
    // or lowers it with Shift.
    case Qt::Key_C:
        if (ctrl)
            run(shift ? C::CopyReference : C::CopyImage);
        else
            run(shift ? C::ContrastDown : C::ContrastUp);
        break;
    case Qt::Key_I:
        done = plain(C::Invert);
        break;
    case Qt::Key_Backspace:
        run(C::ResetInk);
        break;
    case Qt::Key_D:
        done = plain(C::Compare);
        break;
    case Qt::Key_S:
        // S without Ctrl toggles synchronisation; Ctrl+S saves.
        run(ctrl ? C::Save : C::Synchronise);
        break;
    case Qt::Key_P:
        // P and E act only with Ctrl.
        done = ctrl;
        if (done)
            run(C::Print);
        break;
    case Qt::Key_E:
        done = ctrl;
        if (done)
            run(C::ExportPdf);
        break;
    default:
        done = false;
        break;
    }
    // Keys not used here go on to QWidget's handling.
    if (!done)
        QWidget::keyPressEvent(event);
}

} // namespace orvanel
