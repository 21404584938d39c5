#pragma once
#include <QFrame>

class QLabel;
class QPlainTextEdit;

namespace orvanel {

class StretchedImage;

// The detail panel of the plate screen (pnDescr): the chosen plate's
// thumbnail, its full-size image and its description, over the banner
// picture. What shows a plate in it (ImageNCN, ImageNCL, ImageNCO) is still
// to come.
class PlateDetail : public QFrame {
    Q_OBJECT
public:
    explicit PlateDetail(QWidget *parent = nullptr);

    StretchedImage *im06 = nullptr;   // background
    QLabel *imminiat = nullptr;       // thumbnail, sized to its picture
    QLabel *imlivre = nullptr;        // full-size image, sized to its picture
    QPlainTextEdit *nomDet = nullptr; // description
};

} // namespace orvanel
