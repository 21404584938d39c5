#pragma once
// The plate viewer: a window of its own that shows full-size plates and walks
// through the plates of the list the grid shows, for reading: the view (zoom,
// part of the page, quarter turns, ink) is kept from one plate to the next,
// the neighbouring plates are fetched and decoded ahead, two plates can be
// compared side by side, and a plate can be cited, copied, saved or printed.
// The keys and buttons are listed in plates/viewer_keys.h (F1 shows them).
//
// Wiring, as PlateShowcase::openViewer does it:
//     viewer = PlateViewer::open(plates, index, images->contentBase(),
//                                images->viewerImages());
// where plates holds, for every plate of the list the grid shows, its code,
// description and reference parts, and images is the plate screen's image
// service (plates/plate_images.h), which answers from its cache when it can.
// The window deletes itself when closed.
#include "plates/plate_canvas.h"
#include "plates/plate_entry.h"
#include "plates/viewer_geometry.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QLabel;
class QTimer;
class QAbstractButton;

namespace orvanel {

struct ScaledDecode;
class PlateKeeper;
class ViewerKeysHelp;
enum class ViewerCommand;

// Delivers the body at url. done(body, ok) must be called exactly once, on
// the UI thread, either before fetch returns (a cache hit) or later; ok false
// (or a body that is not a JPEG) shows "Image indisponible". The viewer may
// be gone by then: done is then a no-op.
using PlateDone = std::function<void(QByteArray body, bool ok)>;
using PlateImageSource = std::function<void(const QString &url, PlateDone done)>;

// Where the viewer takes its pictures.
struct ViewerImages {
    // Full-size plates, also asked for the neighbours of the plate shown.
    PlateImageSource plate;
    // A thumbnail's body when it is at hand (never fetched); empty when not.
    std::function<QByteArray(const QString &url)> thumbnail;
};

// The full-size image of a plate: "integral/quorvel/jpgorig/" + the register
// folder (characters 1 to 3 of the code) + "/" + code + ".jpg" under the
// content base; its thumbnail the same under "jpgmod/".
QString fullSizePlateUrl(const QString &contentBase, const QString &code);
QString thumbnailPlateUrl(const QString &contentBase, const QString &code);

class PlateViewer : public QWidget {
    Q_OBJECT
    // What the driver prints of the pane the keys act on.
    Q_PROPERTY(int plateNumber READ plateNumber)
    Q_PROPERTY(int plateCount READ plateCount)
    Q_PROPERTY(double zoom READ zoom)
    Q_PROPERTY(int rotation READ rotation)
    Q_PROPERTY(bool inverted READ isInverted)
    Q_PROPERTY(bool compare READ isComparing)
    Q_PROPERTY(QString caption READ caption)
    Q_PROPERTY(bool loading READ isBusy)
public:
    // The window asks for plate index (brought into the list) when it is
    // first shown. An empty list shows "Image indisponible".
    PlateViewer(std::vector<PlateEntry> plates, int index, QString contentBase, ViewerImages images,
                QWidget *parent = nullptr);
    ~PlateViewer() override;

    // Makes the window (deleted on close) and shows it maximised.
    static PlateViewer *open(std::vector<PlateEntry> plates, int index, QString contentBase,
                             ViewerImages images);

    // The plate asked for last, and the plate on screen in the walking pane
    // (they differ while the next one downloads); -1 before the first one.
    int requestedIndex() const { return m_requested; }
    int shownIndex() const { return m_shown; }
    bool isLoading() const { return m_loading; }
    // The walking pane (the only one outside comparison), the kept pane
    // (left, while comparing) and the pane the keys act on.
    PlateCanvas *canvas() const { return m_panes[kWalking].canvas; }
    PlateCanvas *keptCanvas() const { return m_panes[kKept].canvas; }
    PlateCanvas *activeCanvas() const { return m_panes[m_active].canvas; }

    // For the driver: the active pane's plate (from 1), zoom (1 is fitted),
    // rotation in degrees, inversion; the caption under the panes.
    int plateNumber() const;
    int plateCount() const { return int(m_plates.size()); }
    double zoom() const;
    int rotation() const { return activeCanvas()->quarterTurns() * 90; }
    bool isInverted() const { return activeCanvas()->ink().inverted; }
    QString caption() const;
    // Loading a plate or keeping one (a file being written, ...).
    bool isBusy() const;

    void showPlate(int index);
    void showNext();
    void showPrevious();

    void setComparing(bool on);
    bool isComparing() const { return m_comparing; }
    void setSynchronised(bool on);
    bool isSynchronised() const { return m_synchronised; }

    // The neighbours held ahead: fetched bytes and decodes (tests, benchmark).
    bool hasBytesAhead(int index) const { return m_bodies.count(index) > 0; }
    bool hasDecodeAhead(int index) const { return m_prepared.count(index) > 0; }

    PlateKeeper *keeper() const { return m_keeper; }
    ViewerKeysHelp *keysHelp() const;
    void run(ViewerCommand command);

protected:
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum PaneIndex { kKept = 0, kWalking = 1 };
    struct Pane {
        QWidget *box = nullptr;
        PlateCanvas *canvas = nullptr;
        QLabel *caption = nullptr;
        int plate = -1; // index in m_plates of what the pane shows
        quint64 decodeTicket = 0;
        int pendingDenominator = 0;
    };
    struct Prepared {
        QByteArray body;
        QImage image;
        QSize fullSize;
        int denominator = 1;
        bool whole = false;
    };

    void ask(int index);
    void arrived(int index, QByteArray body, bool ok);
    void decodeToShow(int index);
    void showDecoded(int index, const Prepared &prepared);
    void prepare(int index);
    void lookAround(int index);
    // Looks around once the plate is on screen: its paint comes first.
    void lookAroundSoon(int index);
    void fail(int index);
    void showStandIn(int index);
    // The decode scale a plate of fullSize needs in the walking pane, shown with the kept view.
    int denominatorToShow(QSize fullSize) const;
    std::optional<RelativeView> viewToKeep() const;
    void redecode(Pane &pane, int denominator);
    void setActive(int pane);
    void paneMoved(int pane);
    void showCaptions();
    void updateControls();
    QSize expectedCanvasSize() const;
    bool inReach(int index) const { return index >= m_requested - 1 && index <= m_requested + 1; }

    void changeInk(int brightnessSteps, int contrastSteps, bool invert, bool reset);
    void keep(ViewerCommand command);
    // A short notice in the status line ("Référence copiée…"), for a moment.
    void tell(const QString &notice);
    void toggleKeysHelp();
    QWidget *buildToolBar();
    QAbstractButton *makeButton(ViewerCommand command, QWidget *parent);

    std::vector<PlateEntry> m_plates;
    QString m_contentBase;
    ViewerImages m_images;
    int m_firstIndex = -1; // asked for when the window is first shown
    int m_requested = -1;
    int m_shown = -1;
    bool m_loading = false;
    quint64 m_ticket = 0;                   // bumped by every plate asked for
    std::optional<RelativeView> m_lastView; // the walking pane's, kept across a failed plate
    int m_lastTurns = 0;

    std::set<int> m_asking;             // asked to the source, not answered yet
    std::map<int, QByteArray> m_bodies; // bytes at hand: the plate asked for and its neighbours
    std::map<int, Prepared> m_prepared; // neighbours decoded ahead
    std::set<int> m_preparing;
    int m_lookAroundAt = -1; // waiting for the plate's first paint
    QTimer *m_lookAroundTimer = nullptr;

    std::array<Pane, 2> m_panes;
    int m_active = kWalking;
    bool m_comparing = false;
    bool m_synchronised = true;
    bool m_syncing = false;

    PlateKeeper *m_keeper = nullptr;
    QPointer<ViewerKeysHelp> m_keysHelp;
    QLabel *m_description = nullptr;
    QLabel *m_status = nullptr;
    QString m_notice;
    QTimer *m_noticeTimer = nullptr;
    QLabel *m_brightness = nullptr;
    QLabel *m_contrast = nullptr;
    std::map<ViewerCommand, QAbstractButton *> m_buttons;
};

} // namespace orvanel
