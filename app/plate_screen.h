#pragma once
#include "index/index_data.h"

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
// filter pages and the lines panel, the detail panel and the plate grid.
class PlateScreen : public QWidget {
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
    PlateImages *images() const { return m_images; }

    // Shows or hides the lines-per-plate list, its label and the page buttons.
    void showLinesControls(bool shown);

    // The grid builders fed with each view's rows (and, for names, its page,
    // the lines per plate and the register entries).
    void N2_Affichage();
    void L2_Affichage();
    void O2_Affichage();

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

private:
    QWidget *buildLinesPanel(QWidget *parent);
    void showNamesPlates(const PlateRows &rows, int page);
    void reportFailure(const QString &message);

    zNrrn m_registers; // ChargeN02
    // Where the grid, the detail panel and the viewer take their images.
    PlateImages *m_images = nullptr;
};

} // namespace orvanel
