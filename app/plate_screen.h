#pragma once
#include "app/screen.h"
#include "browse/names_rules.h"
#include "index/index_data.h"
#include "ui/views.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace orvanel {

class ClassesPlateFilter;
class LegalPersonsPlateFilter;
class NamesPlateFilter;
class PlateDetail;
class PlateGrid;
class PlateImages;
class StretchedImage;
class ViewButtonBar;

// The plate screen (pnBas2): the view-button bar, the band with the three
// filter pages and the lines panel, the detail panel and the plate grid. It
// runs its own views: one of them is shown at a time, and the grid is built
// from that view's plates.
class PlateScreen : public Screen {
    Q_OBJECT
    // The record key and its line, one pair of fields for the classes and
    // legal-persons filters: those of the page the filter band shows.
    Q_PROPERTY(QString larub READ larub)
    Q_PROPERTY(int rnag READ rnag)
public:
    explicit PlateScreen(QWidget *parent = nullptr);

    QString larub() const;
    int rnag() const;

    // The load's last step: the filters take their lists and plate rows.
    void takeFirstState(const IndexData &data);

    // The plates' images are fetched under this base.
    void setContentBase(const QString &contentBase);
    // Hides the filter band's tab headers (the view buttons choose the page).
    void hidePageTabs();
    // The header picture and the banner, shared with the selection screen.
    void sharePictures(const QPixmap &header, const QPixmap &banner);
    // The plates' images: the grid's, the detail panel's and the viewer's.
    PlateImages *images() const { return m_images; }

    // The screen comes to the front: its top is drawn first, then it starts
    // over on the names view with every region and the first lines entry.
    // Failures of the names filter are reported (failed()).
    void open();
    // Shows one view's filter page and builds the grid from its plates.
    void showView(View view);
    View view() const override { return m_view; }

    // A search hit chosen in the lists of the filter page shown, as the user
    // chooses by hand (the page of its view must be shown).
    void chooseName(const NameChoice &choice) override;
    void chooseRow(View view, const QStringList &texts) override;
    // Builds the grid again from the shown view's plates (a new size, a new
    // number of lines).
    void rebuildGrid();

    // Tab goes through the screen in reading order: the view buttons,
    // "Retour", the lists of the page shown, the lines list and the page
    // buttons, the description, then the grid (one stop). Made again after
    // each grid build.
    QList<QWidget *> focusOrder() const override;
    void applyFocusOrder();
    // The keyboard focus on the first list of the view shown.
    void focusFirstList() override;
    // What the keys do: a view button, "Retour", the grid's page buttons
    // (names view only).
    void pressViewButton(View view) override;
    void pressAccessButton() override;
    void pressPageButton(bool next) override;

    // The grid builders fed with each view's rows (and, for names, its page,
    // the lines per plate and the register entries).
    void N2_Affichage();
    void L2_Affichage();
    void O2_Affichage();

signals:
    // A view button or "Retour" was pressed.
    void viewAsked(View view);
    void selectionScreenAsked();
    // The search button was pressed.
    void searchAsked();
    // A community chosen here rewrites the selection screen's rubric count.
    void rubricCountChanged(const QString &caption);
    // Something the user asked for could not be done: the text to show.
    void failed(const QString &message);

private:
    QWidget *buildLinesPanel(QWidget *parent);
    // The band's pictures that show the header picture.
    QList<StretchedImage *> headerPictures() const;
    // The view's filter page, lines panel and controls, without a build.
    void turnTo(View view);
    void showNamesPlates(const PlateRows &rows, int page);
    // Shows or hides the lines-per-plate list, its label and the page buttons.
    void showLinesControls(bool shown);
    // The lines per plate chosen in cb2ligne; 0 when none is chosen.
    int chosenLines() const;

    View m_view = View::Names;
    zNrrn m_registers; // ChargeN02

    ViewButtonBar *pn2H = nullptr; // xbt2Bas1 ... xbt2Bas3, xbtAcces1
    StretchedImage *im20 = nullptr;
    QWidget *pn2H1 = nullptr;
    StretchedImage *im21 = nullptr;
    QTabWidget *pc2 = nullptr;
    NamesPlateFilter *tsh2N = nullptr;
    ClassesPlateFilter *tsh2L = nullptr;
    LegalPersonsPlateFilter *tsh2O = nullptr;
    QWidget *pn2H1D = nullptr;
    StretchedImage *im24 = nullptr;
    QComboBox *cb2ligne = nullptr;
    QLabel *xlblig = nullptr;
    QToolButton *bt2Prec = nullptr;
    QToolButton *bt2Suiv = nullptr;
    PlateDetail *pnDescr = nullptr;
    PlateGrid *scbOUVE = nullptr;
    // Where the grid, the detail panel and the viewer take their images.
    PlateImages *m_images = nullptr;
};

} // namespace orvanel
