#pragma once
#include "index/index_data.h"
#include "ui/widgets.h"

class QComboBox;
class QLabel;

namespace orvanel {

// The legal-persons header of the selection screen (pnDHcommu): community,
// rubric and towns. It holds its lists and their first state; the cascade
// handlers (cbO11change ... O1_Affichage) are still to come.
class LegalPersonsHeader : public PicturePanel {
    Q_OBJECT
public:
    explicit LegalPersonsHeader(QWidget *parent = nullptr);

    // The lists and the rubric count as the load leaves them.
    void takeFirstState(const IndexData &data);

    QComboBox *cbO11 = nullptr; // community
    QComboBox *cbO12 = nullptr; // rubric
    QComboBox *cbO13 = nullptr; // towns
    QLabel *xlbO04 = nullptr;   // rubric count
};

} // namespace orvanel
