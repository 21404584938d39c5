/*
 * Builds the selection screen: a tab widget on the left with the alphabetical base, armorials,
 * dictionary and about pages, and on the right a view-button bar, a stack of three view headers
 * and the register web pane (webqvl). The headers drive the register pane through callbacks given
 * at construction. The names header navigates it directly. The classes and legal-persons headers
 * go through showViewPage, which also records the file name read back as CLhtml. The header in
 * front of the stack is the current view, which view(), focusFirstList and pressPageButton read.
 * Button presses are turned into the signals viewAsked, plateScreenAsked and searchAsked rather
 * than acted on here.
 */
#include "app/selection_screen.h"

#include "app/about_panel.h"
#include "app/captions.h"
#include "app/system_info.h"
#include "app/web_pane.h"
#include "browse/classes_header.h"
#include "browse/legal_persons_header.h"
#include "browse/names_header.h"
#include "ui/focus.h"
#include "ui/view_bar.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace orvanel {

namespace {

// Background of the grey band (pnDHtot) that holds the view buttons and the headers above the
// register pane.
const QColor kPanelGrey(247, 247, 247);

// Wraps a web pane in a tab page with no margins, so the pane fills the whole tab; the tab page
// carries the given object name.
QWidget *paneTab(const char *name, WebPane *pane) {
    auto *tab = new QWidget;
    tab->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pane);
    return tab;
}

} // namespace

// Widgets are placed by design rectangles on a 1204×661 canvas: the tabs take x 0 to 507 (1204 −
// 697) and are anchored on all sides, and the right panel keeps its 697 width, anchored top, right
// and bottom.
SelectionScreen::SelectionScreen(const QString &contentBase, QWidget *parent) : Screen(parent) {
    setObjectName(QStringLiteral("pnBas1"));
    auto *anchors = new Anchors(this, QSize(1204, 661));

    PCT = new QTabWidget(this);
    PCT->setObjectName(QStringLiteral("PCT"));
    PCT->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: 120px; }"));
    PCT->tabBar()->setAccessibleName(QStringLiteral("Onglets"));
    // Kept as a member so showAlphabeticalTab can bring this tab to the front.
    xtshDESC = buildAlphabeticalTab();
    PCT->addTab(xtshDESC, QStringLiteral("BASE / NOMS"));
    webarm = new WebPane(QStringLiteral("webarm"));
    PCT->addTab(paneTab("xtshARMO", webarm), QStringLiteral("ARMORIAUX"));
    webdic = new WebPane(QStringLiteral("webdic"));
    PCT->addTab(paneTab("xtshDICO", webdic), QStringLiteral("DICTIONNAIRE"));
    about = new AboutPanel;
    PCT->addTab(about, QStringLiteral("A PROPOS"));
    anchors->place(PCT, QRect(0, 0, 1204 - 697, 661), Anchors::All);

    // Must run before nameWebPanes, applyFocusOrder and the loadFinished connection below, since
    // it creates webqvl, the bar and the headers that they all dereference.
    QWidget *pnD = buildRightPanel(contentBase);
    anchors->place(pnD, QRect(1204 - 697, 0, 697, 661),
                   Anchors::Top | Anchors::Right | Anchors::Bottom);
    // Runs after both sides are built, because focusOrder reads every member widget.
    nameWebPanes();
    applyFocusOrder();
    // A pane's page brings its own focus target, which takes the pane's
    // place in the order; the register pane's page is told to screen readers.
    for (WebPane *pane : webPanes())
        connect(pane, &WebPane::focusTargetChanged, this, &SelectionScreen::applyFocusOrder);
    connect(webqvl, &WebPane::loadFinished, this, [this] {
        webqvl->setAccessibleDescription(webqvl->title());
        // The description change is announced with an event so that a screen reader picks up the
        // new page title.
        QAccessibleEvent shown(webqvl, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&shown);
    });
}

// The tab holds pnGnoms: a fixed 41-pixel band with the banner and the Prec/Suiv buttons, then
// webnom taking all the remaining height (stretch 1).
QWidget *SelectionScreen::buildAlphabeticalTab() {
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("xtshDESC"));
    auto *pnGnoms = new QWidget(tab);
    pnGnoms->setObjectName(QStringLiteral("pnGnoms"));
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->addWidget(pnGnoms);

    auto *pnGHnoms = new QWidget;
    pnGHnoms->setObjectName(QStringLiteral("pnGHnoms"));
    pnGHnoms->setFixedHeight(41);
    im00 = new StretchedImage(QStringLiteral("im00"), pnGHnoms);
    im00->setPicture(QPixmap(QStringLiteral(":/pictures/banner.png")));

    auto *prec = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft),
                                 QStringLiteral("Prec"), pnGHnoms);
    prec->setObjectName(QStringLiteral("xbtPrec"));
    // Absolute geometry inside the band: Prec spans x 8 to 83 and Suiv x 88 to 163, leaving a
    // 5-pixel gap.
    prec->setGeometry(8, 8, 75, 25);
    auto *suiv = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight),
                                 QStringLiteral("Suiv"), pnGHnoms);
    suiv->setObjectName(QStringLiteral("xbtSuiv"));
    suiv->setLayoutDirection(Qt::RightToLeft); // glyph right of the caption
    suiv->setGeometry(88, 8, 75, 25);
    connect(prec, &QPushButton::clicked, this, &SelectionScreen::xbtPrecClick);
    connect(suiv, &QPushButton::clicked, this, &SelectionScreen::xbtSuivClick);
    // Stored as plain widgets since they are only read for the focus order.
    xbtPrec = prec;
    xbtSuiv = suiv;

    webnom = new WebPane(QStringLiteral("webnom"));
    auto *layout = new QVBoxLayout(pnGnoms);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnGHnoms);
    layout->addWidget(webnom, 1);
    return tab;
}

// Width may shrink from 697 to 500. On its 697×661 canvas the top 145 pixels are the grey band:
// the 30-pixel bar, then the header stack from y 30, 115 high and inset by one pixel on each side.
// The register pane fills the remaining 516 (661 − 145).
QWidget *SelectionScreen::buildRightPanel(const QString &contentBase) {
    auto *pnD = new QWidget(this);
    pnD->setObjectName(QStringLiteral("pnD"));
    pnD->setMinimumWidth(500);
    pnD->setMaximumWidth(697);
    auto *anchors = new Anchors(pnD, QSize(697, 661));

    QWidget *pnDHtot = makePanel(QStringLiteral("pnDHtot"), pnD, kPanelGrey);
    anchors->place(pnDHtot, QRect(0, 0, 697, 145), Anchors::TopLeftRight);
    auto *totAnchors = new Anchors(pnDHtot, QSize(697, 145));

    static const ViewBarDesign kBar = {QSize(697, 30),
                                       {{2, 2, 180, 26}, {184, 2, 130, 26}, {316, 2, 130, 26}},
                                       QStringLiteral("pnBtsAS"),
                                       QColor(128, 0, 0),
                                       {497, 0, 200, 30},
                                       {10, 2, 180, 26},
                                       QColor(),
                                       true,
                                       {452, 2, 40, 26},
                                       false};
    pnDH1 = new ViewButtonBar(
        QStringLiteral("pnDH1"), kBar,
        {QStringLiteral("xbtBas1"), QStringLiteral("xbtBas2"), QStringLiteral("xbtBas3")},
        captions::viewButtonCaptions(), QStringLiteral("xbtRech1"), QStringLiteral("xbtAcces2"),
        QStringLiteral("Affichage planche"), pnDHtot);
    totAnchors->place(pnDH1, QRect(0, 0, 697, 30), Anchors::TopLeftRight);
    // Button index is the view's value minus one, the same mapping pressViewButton uses; each
    // lambda captures its own view by value, so each button emits a different view.
    for (View view : {View::Names, View::Classes, View::LegalPersons})
        connect(pnDH1->viewButton(int(view) - 1), &QPushButton::clicked, this,
                [this, view] { emit viewAsked(view); });
    connect(pnDH1->accessButton(), &QPushButton::clicked, this, &SelectionScreen::plateScreenAsked);
    connect(pnDH1->searchButton(), &QPushButton::clicked, this, &SelectionScreen::searchAsked);

    // Created before the headers, since their callbacks send pages to it.
    webqvl = new WebPane(QStringLiteral("webqvl"), pnD);
    m_headers = new QStackedWidget(pnDHtot);
    m_headers->setObjectName(QStringLiteral("viewHeaders"));
    totAnchors->place(m_headers, QRect(1, 30, 695, 115), Anchors::TopLeftRight);
    // The names header navigates the register pane without going through showViewPage, so CLhtml
    // keeps the last classes or legal-persons file.
    pnDHnoms = new NamesHeader(
        contentBase, [this](const QString &url) { webqvl->navigate(url); }, m_headers);
    pnDHclasse = new ClassesHeader(
        contentBase,
        [this](const QString &fileName, const QString &url) { showViewPage(fileName, url); },
        m_headers);
    pnDHcommu = new LegalPersonsHeader(
        contentBase,
        [this](const QString &fileName, const QString &url) { showViewPage(fileName, url); },
        m_headers);
    // Only the classes header gets the picture here; sharePictures copies it to the other two
    // headers.
    pnDHclasse->background()->setPicture(QPixmap(QStringLiteral(":/pictures/header.png")));
    // Stack order is names, classes, legal persons; the first widget added becomes current, so the
    // names header is in front at first.
    for (QWidget *header : std::initializer_list<QWidget *>{pnDHnoms, pnDHclasse, pnDHcommu})
        m_headers->addWidget(header);

    anchors->place(webqvl, QRect(0, 145, 697, 661 - 145), Anchors::All);
    return pnD;
}

// One field serves both views, so CLhtml always holds the file of whichever of the two was shown
// last.
void SelectionScreen::showViewPage(const QString &fileName, const QString &url) {
    m_CLhtml = fileName;
    webqvl->navigate(url);
}

void SelectionScreen::takeFirstState(const IndexData &data) {
    pnDHclasse->takeFirstState(data);
    pnDHcommu->takeFirstState(data);
    pnDHnoms->takeFirstState(data);
}

void SelectionScreen::showHeader(View view) {
    // The candidates are given in the order names, classes, legal persons, the same order as the
    // stack and view().
    m_headers->setCurrentWidget(byView<QWidget *>(view, pnDHnoms, pnDHclasse, pnDHcommu));
}

void SelectionScreen::showView(View view) {
    showHeader(view);
    // Only the returned function is called, so only the chosen header's display method runs.
    const std::function<void()> showPage = byView<std::function<void()>>(
        view, [this] { pnDHnoms->N1_Affichage(); }, [this] { pnDHclasse->L1_Affichage(); },
        [this] { pnDHcommu->O1_Affichage(); });
    showPage();
}

// The names and legal-persons headers receive the classes header's picture, so all three show the
// same one.
SelectionScreen::Pictures SelectionScreen::sharePictures() {
    // The classes header carries the header picture and im00 the banner.
    const Pictures pictures{pnDHclasse->background()->picture(), im00->picture()};
    for (PicturePanel *header : std::initializer_list<PicturePanel *>{pnDHcommu, pnDHnoms})
        header->background()->setPicture(pictures.header);
    return pictures;
}

void SelectionScreen::setSystemInfo(const SystemInfoTexts &texts) {
    about->setSystemInfo(texts);
}

void SelectionScreen::setAvailableVersion(const QString &version) {
    about->setAvailableVersion(version);
}

// site and content are joined to the relative paths with no separator, so each is expected to end
// with a slash.
void SelectionScreen::showFirstPages(const QString &site, const QString &content) {
    showHeader(View::Names);
    pnDHnoms->selectFirstName();
    webdic->navigate(site + QStringLiteral("aides/dico/gloss_a.html"));
    webarm->navigate(site + QStringLiteral("demo/duva/ser_armoriaux.html"));
    webqvl->navigate(content + QStringLiteral("integral/quorvel/noms3/00/00001.html"));
    webnom->navigate(content + QStringLiteral("integral/duva/ams/am_a_aa.html"));
}

void SelectionScreen::showAlphabeticalTab() {
    PCT->setCurrentWidget(xtshDESC);
}

void SelectionScreen::showRubricCount(const QString &caption) {
    pnDHcommu->showRubricCount(caption);
}

void SelectionScreen::nameWebPanes() {
    // What a screen reader calls the program's main content.
    webqvl->setAccessibleName(QStringLiteral("Page du registre"));
    webnom->setAccessibleName(QStringLiteral("Base alphabétique"));
    webarm->setAccessibleName(QStringLiteral("Armoriaux"));
    webdic->setAccessibleName(QStringLiteral("Dictionnaire"));
}

QList<WebPane *> SelectionScreen::webPanes() const {
    return {webdic, webarm, webqvl, webnom};
}

QWidget *SelectionScreen::frontHeader() const {
    return m_headers->currentWidget();
}

// Any front widget other than the classes or legal-persons header reads as Names.
View SelectionScreen::view() const {
    const QWidget *front = frontHeader();
    return front == pnDHclasse  ? View::Classes
           : front == pnDHcommu ? View::LegalPersons
                                : View::Names;
}

void SelectionScreen::chooseName(const NameChoice &choice) {
    pnDHnoms->chooseName(choice);
}

// Names is ignored here: name choices go through chooseName instead.
void SelectionScreen::chooseRow(View view, const QStringList &texts) {
    if (view == View::Classes)
        pnDHclasse->chooseRow(texts);
    else if (view == View::LegalPersons)
        pnDHcommu->chooseRow(texts);
}

// Prec and Suiv step through webnom's own navigation history.
void SelectionScreen::xbtPrecClick() {
    webnom->back();
}

void SelectionScreen::xbtSuivClick() {
    webnom->forward();
}

QList<QWidget *> SelectionScreen::focusOrder() const {
    QList<QWidget *> order{PCT->tabBar(), xbtPrec, xbtSuiv, webnom, webarm, webdic};
    order += pnDH1->focusOrder();
    order += pnDHnoms->focusOrder();
    order += pnDHclasse->focusOrder();
    order += pnDHcommu->focusOrder();
    order << webqvl;
    return order;
}

void SelectionScreen::applyFocusOrder() {
    chainFocus(focusOrder());
}

// Takes the focus order of the header in front and focuses its first focusable widget; if there is
// none, focus stays where it is.
void SelectionScreen::focusFirstList() {
    const QList<QWidget *> lists =
        byView(view(), pnDHnoms->focusOrder(), pnDHclasse->focusOrder(), pnDHcommu->focusOrder());
    if (QWidget *first = firstFocusable(lists))
        first->setFocus(Qt::OtherFocusReason);
}

void SelectionScreen::pressViewButton(View view) {
    // click() emits clicked, so a key press travels the same path as a mouse press and ends in
    // viewAsked.
    pnDH1->viewButton(int(view) - 1)->click();
}

void SelectionScreen::pressAccessButton() {
    // Likewise ends in plateScreenAsked through the connection in buildRightPanel.
    pnDH1->accessButton()->click();
}

void SelectionScreen::pressPageButton(bool next) {
    // Page keys do nothing in the classes and legal-persons views.
    if (view() == View::Names)
        pnDHnoms->pressPageButton(next);
}

// Adding count keeps the sum non-negative, so the tabs wrap: with four tabs, step −1 from index 0
// gives (0 − 1 + 4) % 4 = 3, the last tab. This holds for any step no larger than count in size.
void SelectionScreen::showNextTab(int step) {
    const int count = PCT->count();
    PCT->setCurrentIndex((PCT->currentIndex() + step + count) % count);
}

} // namespace orvanel
