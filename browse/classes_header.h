#pragma once
#include "index/index_data.h"
#include "ui/widgets.h"

class QComboBox;
class QLabel;

namespace orvanel {

// The classes header of the selection screen (pnDHclasse): class, subclass,
// champ and the three sort keys. It holds its lists and their first state;
// the cascade handlers (cbL11change ... L1_Affichage) are still to come.
class ClassesHeader : public PicturePanel {
    Q_OBJECT
public:
    explicit ClassesHeader(QWidget *parent = nullptr);

    // The lists as the load leaves them.
    void takeFirstState(const IndexData &data);

    QComboBox *cbL11 = nullptr; // class
    QComboBox *cbL12 = nullptr; // subclass
    QComboBox *cbL13 = nullptr; // champ
    QComboBox *cbL14 = nullptr; // sort key 1
    QComboBox *cbL15 = nullptr; // sort key 2
    QComboBox *cbL16 = nullptr; // sort key 3
    QLabel *xlbL04 = nullptr;   // subclass count
};

} // namespace orvanel
