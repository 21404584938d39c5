#include "app/main_window.h"

#include "app/about_info.h"
#include "app/captions.h"
#include "app/splash.h"
#include "app/web_pane.h"
#include "app/widgets_support.h"
#include "browse/combo_entries.h"
#include "browse/names_view.h"
#include "content/fetch.h"
#include "content/text_lines.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

// The pictures live in this static library: register them before use.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace orvanel {

TFWEB::TFWEB(const ContentBases &bases, QWidget *parent)
    : QWidget(parent), m_bases(bases), m_fetcher(httpIndexFetcher(bases)) {
    initPictures();
    setObjectName(QStringLiteral("TFWEB"));
    setWindowTitle(QString::fromUtf16(captions::kDesignCaption));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    setFont(defaultFont());
    // The designed client area; with the window frame it makes 1220 x 700.
    resize(1204, 661);
    setMinimumSize(1204, 661);

    m_screens = new QStackedWidget(this);
    m_screens->setObjectName(QStringLiteral("screens"));
    auto *anchors = new Anchors(this, QSize(1204, 661));
    anchors->place(m_screens, QRect(0, 0, 1204, 661), Anchors::All);

    buildSelectionScreen();
    buildPlateScreen();
}

TFWEB::~TFWEB() {
    delete m_splash;
}

void TFWEB::setIndexFetcher(IndexFetcher fetcher) {
    m_fetcher = std::move(fetcher);
}

void TFWEB::setLoadStepObserver(std::function<void(int)> observer) {
    m_stepObserver = std::move(observer);
}

void TFWEB::start() {
    m_bPage2 = false;
    m_lecran = 1;

    m_splash = new TFCHX;
    connect(m_splash, &TFCHX::progressChanged, this, &TFWEB::loadProgress);
    m_splash->showNow();

    setAboutTexts();
    sharePictures();
    CacheTabs(pc2);
    m_decoder.emplace();
    m_panesHeld = true;
    for (WebPane *pane : {webdic, webarm, webqvl, webnom})
        pane->hold();

    LoadHooks hooks;
    hooks.advanceProgress = [this](int n) { m_splash->AdvanceProgress(n); };
    hooks.checkVersions = [this] { checkAvailableVersion(); };
    hooks.namesFirstState = [this](IndexData &data) {
        applyIndexFirstState(data);
        m_names->cbN11change();
    };
    hooks.stepDone = m_stepObserver;
    AjoutBases(m_index, m_fetcher, *m_decoder, hooks);

    m_headers->setCurrentWidget(pnDHnoms);
    m_screens->setCurrentWidget(pnBas1);
    dropDown(QStringLiteral("cbN13"))->setCurrentIndex(0);

    webdic->navigate(m_bases.site + QStringLiteral("aides/dico/gloss_a.html"));
    webarm->navigate(m_bases.site + QStringLiteral("demo/duva/ser_armoriaux.html"));
    webqvl->navigate(m_bases.content + QStringLiteral("integral/quorvel/noms3/00/00001.html"));
    webnom->navigate(m_bases.content + QStringLiteral("integral/duva/ams/am_a_aa.html"));

    setWindowTitle(QString::fromUtf16(captions::kCaption));
    delete m_splash;
    m_splash = nullptr;
    PCT->setCurrentWidget(xtshDESC);
}

void TFWEB::showMaximisedCentred() {
    // Centred at its designed size, which is where it goes back when the user
    // leaves the maximised state; the window manager maximises it. A geometry
    // of the whole screen set here would place the client area at the top
    // and push the title bar off the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_maximiseAsked = true;
    showMaximized();
}

void TFWEB::keepOuterMinimum() {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize minimum = QSize(1220, 700).shrunkBy(frame);
    // Growing the window to its minimum would resize it, and a resize ends
    // the maximised state: wait for the maximised size, which is larger.
    if (isMaximized() && (width() < minimum.width() || height() < minimum.height()))
        return;
    setMinimumSize(minimum);
}

void TFWEB::CacheTabs(QTabWidget *pages) {
    pages->tabBar()->hide();
    pages->setCurrentIndex(0);
}

void TFWEB::setAboutTexts() {
    const SystemInfoTexts t = ReadSystemInfo();
    lb39->setText(t.version);
    lbUseRes->setText(t.load);
    lbPhysMem->setText(t.physical);
    lbFreeRes->setText(t.virt);
}

void TFWEB::sharePictures() {
    const QPixmap header = m_images.value(QStringLiteral("im01"))->picture();
    const QPixmap banner = m_images.value(QStringLiteral("im00"))->picture();
    // im06 keeps a picture of its own: the banner is too low for pnDescr.
    static const struct {
        const char *image;
        bool banner;
    } shares[] = {{"im02", false}, {"im03", false}, {"im04", false}, {"im05", false},
                  {"im21", false}, {"im22", false}, {"im20", true},  {"im24", false}};
    for (const auto &share : shares)
        m_images.value(QLatin1String(share.image))->setPicture(share.banner ? banner : header);
}

void TFWEB::checkAvailableVersion() {
    QStringList lines;
    try {
        lines = readTextLines(FetchStream(m_bases.site + QStringLiteral("logiciels/versions.txt")));
    } catch (...) {
        // An unreachable list only leaves the available version empty.
        lines.clear();
    }
    m_vversdis = findAvailableVersion(lines);
    lbvvers->setText(m_vversdis);
}

void TFWEB::applyIndexFirstState(const IndexData &data) {
    for (auto it = m_dropDowns.cbegin(); it != m_dropDowns.cend(); ++it) {
        const ComboState *state = data.comboByName(it.key());
        if (!state)
            continue;
        QComboBox *combo = it.value();
        setDropDownEntries(combo, state->entries);
        combo->setCurrentIndex(state->selected);
        combo->setEnabled(state->enabled);
    }
    xlbO04->setText(data.xlbO04);
}

QComboBox *TFWEB::dropDown(const QString &name) const {
    return m_dropDowns.value(name);
}

QWidget *TFWEB::frontScreen() const {
    return m_screens->currentWidget();
}

QWidget *TFWEB::frontHeader() const {
    return m_headers->currentWidget();
}

WebPane *TFWEB::webPane(const QString &name) const {
    for (WebPane *pane : {webdic, webarm, webqvl, webnom}) {
        if (pane->objectName() == name)
            return pane;
    }
    return nullptr;
}

void TFWEB::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_framed)
        keepOuterMinimum();
    FormResize();
}

void TFWEB::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    if (!m_framed && isWindow()) {
        // Shown and framed by now, if a window manager runs at all.
        m_framed = true;
        const QScreen *screen = this->screen();
        if (m_maximiseAsked && isMaximized() && frameGeometry() == geometry() && screen) {
            // No window manager: the maximised state is only a hint, so fill
            // the screen ourselves.
            setGeometry(screen->availableGeometry());
        } else if (m_maximiseAsked && !isMaximized()) {
            // openbox drops the state asked for before the window was mapped:
            // ask again, now that it manages the window.
            showMaximized();
        }
        keepOuterMinimum();
    }
    if (!m_panesHeld)
        return;
    // The window is on screen: now the panes may start the browser engine.
    m_panesHeld = false;
    QTimer::singleShot(0, this, [this] {
        for (WebPane *pane : {webdic, webarm, webqvl, webnom})
            pane->release();
    });
}

void TFWEB::closeEvent(QCloseEvent *event) {
    // FormClose: the alphabets go with the window.
    m_decoder.reset();
    QWidget::closeEvent(event);
}

} // namespace orvanel
