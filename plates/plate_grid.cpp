#include "plates/plate_grid.h"

namespace orvanel {

PlateGrid::PlateGrid(QWidget *parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("scbOUVE"));
    setBackgroundRole(QPalette::Base);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
}

} // namespace orvanel
