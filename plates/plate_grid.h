#pragma once
#include <QScrollArea>

namespace orvanel {

// The plate grid of the plate screen (scbOUVE): a white scroll box whose
// thumbnails the grid builders (N2_Affichage, L2_Affichage, O2_Affichage)
// place; they are still to come.
class PlateGrid : public QScrollArea {
    Q_OBJECT
public:
    explicit PlateGrid(QWidget *parent = nullptr);
};

} // namespace orvanel
