/*
 * Builds the plate screen, which stacks a view bar, a filter band, a detail panel and a plate grid
 * in a 1204 x 661 design, and routes its views. The band holds one filter page per view plus a
 * panel with the lines and page controls. Each filter pushes its rows to the grid only through the
 * callback given at its construction. m_view chooses which display rebuildGrid runs, and which
 * page the lists and the page buttons act on. The registers taken by takeFirstState go to the grid
 * and to every names display.
 */
#include "app/plate_screen.h"

#include "app/captions.h"
#include "browse/plate_filters.h"
#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "plates/plate_images.h"
#include "plates/plate_showcase.h"
#include "ui/drop_down.h"
#include "ui/focus.h"
#include "ui/view_bar.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace orvanel {

PlateScreen::PlateScreen(QWidget *parent) : Screen(parent) {
    setObjectName(QStringLiteral("pnBas2"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 128, 192));
    setPalette(p);
    auto *anchors = new Anchors(this, QSize(1204, 661));

    static const ViewBarDesign kBar = {QSize(1204, 32),
                                       {{2, 3, 200, 26}, {204, 3, 200, 26}, {406, 3, 200, 26}},
                                       QStringLiteral("pnRetour"),
                                       QColor(187, 94, 0),
                                       {1004, 0, 200, 32},
                                       {10, 3, 180, 26},
                                       Qt::white,
                                       false,
                                       {618, 3, 140, 26},
                                       true};
    pn2H = new ViewButtonBar(
        QStringLiteral("pn2H"), kBar,
        {QStringLiteral("xbt2Bas1"), QStringLiteral("xbt2Bas2"), QStringLiteral("xbt2Bas3")},
        captions::viewButtonCaptions(), QStringLiteral("xbtRech2"), QStringLiteral("xbtAcces1"),
        QStringLiteral("Retour"), this);
    im20 = new StretchedImage(QStringLiteral("im20"), pn2H);
    anchors->place(pn2H, QRect(0, 0, 1204, 32), Anchors::TopLeftRight);

    // Filter band: the pages of the three views and the lines panel.
    pn2H1 = makePanel(QStringLiteral("pn2H1"), this, QColor(198, 255, 255));
    im21 = new StretchedImage(QStringLiteral("im21"), pn2H1);
    im21->setKeepAspect(true);
    anchors->place(pn2H1, QRect(0, 32, 1204, 120), Anchors::TopLeftRight);
    auto *bandAnchors = new Anchors(pn2H1, QSize(1204, 120));
    pc2 = new QTabWidget(pn2H1);
    pc2->setObjectName(QStringLiteral("pc2"));
    pc2->setDocumentMode(true);
    // The filters reach the grid through these alone.
    tsh2N = new NamesPlateFilter(
        [this](const PlateRows &rows, int page) { showNamesPlates(rows, page); });
    // Only the names callback passes its page on; the classes and legal-persons displays take rows
    // alone.
    tsh2L =
        new ClassesPlateFilter([this](const PlateRows &rows, int) { scbOUVE->L2_Affichage(rows); });
    tsh2O = new LegalPersonsPlateFilter(
        [this](const PlateRows &rows, int) { scbOUVE->O2_Affichage(rows); });
    pc2->addTab(tsh2N, QStringLiteral("Noms"));
    pc2->addTab(tsh2L, QStringLiteral("Classes"));
    pc2->addTab(tsh2O, QStringLiteral("Communautés"));
    bandAnchors->place(pc2, QRect(0, 0, 849, 120));
    // The shields of the pages' picture keep their shape at any width.
    for (PicturePanel *page :
         {static_cast<PicturePanel *>(tsh2N), static_cast<PicturePanel *>(tsh2L),
          static_cast<PicturePanel *>(tsh2O)})
        page->background()->setKeepAspect(true);
    // The lines panel takes x 849 to 1204, beside the tab widget's 0 to 849. It must be built
    // here, before bt2Prec and bt2Suiv are handed to the grid and the hooks below; earlier they
    // are still null.
    bandAnchors->place(buildLinesPanel(pn2H1), QRect(849, 0, 1204 - 849, 120),
                       Anchors::TopLeftRight);

    m_images = new PlateImages(this);
    pnDescr = new PlateDetail(this);
    pnDescr->setImages(m_images);
    // A picture drawn for this 200-high panel: the banner would be stretched out of shape.
    pnDescr->setBackground(QPixmap(QStringLiteral(":/pictures/description.png")));
    anchors->place(pnDescr, QRect(0, 152, 1204, 200), Anchors::TopLeftRight);
    scbOUVE = new PlateGrid(this);
    // The grid sits under the bar (0–32), the band (32–152) and the detail panel (152–352), giving
    // 661 − 352 = 309 pixels. It is the only part anchored on all sides, so it takes every change
    // in height.
    anchors->place(scbOUVE, QRect(0, 352, 1204, 661 - 352), Anchors::All);
    scbOUVE->setImages(m_images);
    auto *showcase = new PlateShowcase(scbOUVE, pnDescr, m_images, this);
    connect(showcase, &PlateShowcase::failed, this, &PlateScreen::failed);
    scbOUVE->setNextButton(bt2Suiv);

    NamesPlateHooks hooks;
    hooks.pageSize = [this] { return scbOUVE->pageSize(); };
    // Shows plate n of the names filter's current rows, with the screen's registers.
    hooks.showPlate = [this](int n) { pnDescr->ImageEtMemoN(tsh2N->tsXN, n, m_registers); };
    hooks.previous = bt2Prec;
    hooks.next = bt2Suiv;
    tsh2N->bindPlateScreen(hooks);
    connect(tsh2N, &NamesPlateFilter::failed, this, &PlateScreen::failed);
    tsh2O->setShowRubricCount([this](const QString &caption) { emit rubricCountChanged(caption); });

    // The bar's buttons are numbered from zero, one below the views' numbers.
    for (View view : {View::Names, View::Classes, View::LegalPersons})
        connect(pn2H->viewButton(int(view) - 1), &QPushButton::clicked, this,
                [this, view] { emit viewAsked(view); });
    connect(pn2H->accessButton(), &QPushButton::clicked, this, &PlateScreen::selectionScreenAsked);
    connect(pn2H->searchButton(), &QPushButton::clicked, this, &PlateScreen::searchAsked);
    // activated fires on a user's choice only, so the programmatic reset in open() does not
    // rebuild the grid by itself.
    connect(cb2ligne, &QComboBox::activated, this, &PlateScreen::rebuildGrid);
    // Each build makes new thumbnails: the grid's tab stop is new too.
    connect(scbOUVE, &PlateGrid::pagePlaced, this, &PlateScreen::applyFocusOrder);
    applyFocusOrder();
}

void PlateScreen::setContentBase(const QString &contentBase) {
    m_images->setContentBase(contentBase);
}

int PlateScreen::chosenLines() const {
    // The chosen entry, not the edit field: typed text not yet committed
    // chooses nothing.
    const int i = cb2ligne->currentIndex();
    // Entry "8" gives 8. With no entry chosen (index −1) the result is 0.
    return i >= 0 ? cb2ligne->itemText(i).toInt() : 0;
}

void PlateScreen::showNamesPlates(const PlateRows &rows, int page) {
    scbOUVE->N2_Affichage(rows, page, chosenLines(), m_registers);
}

void PlateScreen::N2_Affichage() {
    showNamesPlates(tsh2N->tsXN, tsh2N->decompNoms());
}

void PlateScreen::L2_Affichage() {
    scbOUVE->L2_Affichage(tsh2L->tsXL);
}

void PlateScreen::O2_Affichage() {
    scbOUVE->O2_Affichage(tsh2O->tsXO);
}

QWidget *PlateScreen::buildLinesPanel(QWidget *parent) {
    pn2H1D = new QWidget(parent);
    pn2H1D->setObjectName(QStringLiteral("pn2H1D"));
    im24 = new StretchedImage(QStringLiteral("im24"), pn2H1D);
    im24->setKeepAspect(true);
    cb2ligne = makeDropDown(QStringLiteral("cb2ligne"), 8, pn2H1D);
    cb2ligne->setGeometry(12, 40, 52, 22);
    setDropDownEntries(cb2ligne, {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                  QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("10"),
                                  QStringLiteral("15"), QStringLiteral("20")});
    // Index 0 is "3", the default that open() restores.
    cb2ligne->setCurrentIndex(0);
    xlblig = makeOverlayLabel(QStringLiteral("xlblig"), QStringLiteral(": nombre moyen de lignes"),
                              pn2H1D, Qt::white, 10, false);
    xlblig->setGeometry(70, 42, 220, 18);
    // Its caption follows it: the label still names it for a screen reader,
    // without the leading colon.
    xlblig->setBuddy(cb2ligne);
    xlblig->setAccessibleName(QStringLiteral("Nombre moyen de lignes"));
    cb2ligne->setAccessibleName(QStringLiteral("Nombre moyen de lignes"));
    bt2Prec = makeGlyphButton(QStringLiteral("bt2Prec"), true, pn2H1D);
    bt2Prec->setGeometry(12, 76, 26, 26);
    bt2Suiv = makeGlyphButton(QStringLiteral("bt2Suiv"), false, pn2H1D);
    bt2Suiv->setGeometry(42, 76, 26, 26);
    return pn2H1D;
}

void PlateScreen::hidePageTabs() {
    CacheTabs(pc2);
}

QList<StretchedImage *> PlateScreen::headerPictures() const {
    // These five pictures take the header pixmap; im20 takes the banner instead.
    return {im21, im24, tsh2O->background(), tsh2L->background(), tsh2N->background()};
}

void PlateScreen::sharePictures(const QPixmap &header, const QPixmap &banner) {
    for (StretchedImage *image : headerPictures())
        image->setPicture(header);
    im20->setPicture(banner);
}

// Repainting first draws the top of the screen before the possibly long grid build. The names
// filter is reset, the lines go back to 3 and the names view is shown. A failure of the first
// choice becomes the failed signal instead of escaping the screen switch.
void PlateScreen::open() {
    // The top of the screen is drawn before the grid is built.
    pn2H1->repaint();
    for (StretchedImage *image : headerPictures())
        image->repaint();
    pnDescr->repaint();

    tsh2N->startOver();
    cb2ligne->setCurrentIndex(0);
    // Always on the names view.
    turnTo(View::Names);
    // As if the user had chosen "Toutes les régions". The classes and
    // legal-persons pages keep the choices the user left there.
    try {
        tsh2N->cbN21change();
    } catch (const std::exception &e) {
        emit failed(QString::fromUtf8(e.what()));
    }
}

// Switches the page and the controls without rebuilding the grid; showView adds the rebuild.
void PlateScreen::turnTo(View view) {
    m_view = view;
    pc2->setCurrentWidget(byView<QWidget *>(view, tsh2N, tsh2L, tsh2O));
    // The whole lines panel shows only for names. The legal-persons view also hides each control,
    // and turning back to names shows them again.
    pn2H1D->setVisible(view == View::Names);
    // The classes view leaves the lines controls as they are: their panel hides them.
    if (view != View::Classes)
        showLinesControls(view == View::Names);
}

void PlateScreen::showView(View view) {
    turnTo(view);
    rebuildGrid();
}

void PlateScreen::chooseName(const NameChoice &choice) {
    tsh2N->chooseName(choice);
}

void PlateScreen::chooseRow(View view, const QStringList &texts) {
    if (view == View::Classes)
        tsh2L->chooseRow(texts);
    else if (view == View::LegalPersons)
        tsh2O->chooseRow(texts);
}

// Runs the display of the current view through the member-function table that byView picks from.
void PlateScreen::rebuildGrid() {
    (this->*byView(m_view, &PlateScreen::N2_Affichage, &PlateScreen::L2_Affichage,
                   &PlateScreen::O2_Affichage))();
}

QString PlateScreen::larub() const {
    // Any view other than legal persons, names included, reads the classes page.
    return m_view == View::LegalPersons ? tsh2O->larub() : tsh2L->larub();
}

int PlateScreen::rnag() const {
    return m_view == View::LegalPersons ? tsh2O->rnag() : tsh2L->rnag();
}

// The registers are copied here before any filter receives its state, so plates built from then on
// can name their register.
void PlateScreen::takeFirstState(const IndexData &data) {
    m_registers = data.ChargeN02;
    // Every view's plates cite their register, named from the plate code.
    scbOUVE->setRegisters(m_registers);
    tsh2N->takeFirstState(data);
    tsh2L->takeFirstState(data);
    tsh2O->takeFirstState(data);
}

void PlateScreen::showLinesControls(bool shown) {
    for (QWidget *w : std::initializer_list<QWidget *>{cb2ligne, xlblig, bt2Prec, bt2Suiv})
        w->setVisible(shown);
}

QList<QWidget *> PlateScreen::focusOrder() const {
    QList<QWidget *> order = pn2H->focusOrder();
    order += tsh2N->focusOrder();
    order += tsh2L->focusOrder();
    order += tsh2O->focusOrder();
    // The order runs down the screen: the bar, the three filter pages, the lines controls, the
    // detail panel, then the grid's tab stop. That stop changes with each placed page.
    order << cb2ligne << bt2Prec << bt2Suiv << pnDescr->focusTarget() << scbOUVE->tabStop();
    return order;
}

void PlateScreen::applyFocusOrder() {
    // Runs again after each pagePlaced, since every build makes a new grid tab stop.
    chainFocus(focusOrder());
}

void PlateScreen::focusFirstList() {
    const QList<QWidget *> lists =
        byView(m_view, tsh2N->focusOrder(), tsh2L->focusOrder(), tsh2O->focusOrder());
    // If the current view's page has nothing that can take focus, the focus stays where it is.
    if (QWidget *first = firstFocusable(lists))
        first->setFocus(Qt::OtherFocusReason);
}

void PlateScreen::pressViewButton(View view) {
    // Clicking the button goes through the same viewAsked path as a mouse click.
    pn2H->viewButton(int(view) - 1)->click();
}

void PlateScreen::pressAccessButton() {
    pn2H->accessButton()->click();
}

void PlateScreen::pressPageButton(bool next) {
    QToolButton *button = next ? bt2Suiv : bt2Prec;
    // Acts only on the names view and only when the button can be used. On the legal-persons view,
    // for example, the buttons are hidden and the key does nothing.
    if (m_view == View::Names && button->isEnabled() && button->isVisible())
        button->click();
}

} // namespace orvanel
