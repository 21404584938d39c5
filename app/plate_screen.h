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
class StretchedImage;
class ViewButtonBar;

// The plate screen (pnBas2): the view-button bar, the band with the three
// filter pages and the lines panel, the detail panel and the plate grid.
class PlateScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlateScreen(QWidget *parent = nullptr);

    // The load's last step: the filters take their lists and plate rows.
    void takeFirstState(const IndexData &data);

    // Shows or hides the lines-per-plate list, its label and the page buttons.
    void showLinesControls(bool shown);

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
};

} // namespace orvanel
