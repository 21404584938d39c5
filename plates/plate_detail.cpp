#include "plates/plate_detail.h"

#include "ui/widgets.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace orvanel {

PlateDetail::PlateDetail(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnDescr"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(205, 205, 205));
    setPalette(p);
    im06 = new StretchedImage(QStringLiteral("im06"), this);

    auto *anchors = new Anchors(this, QSize(1204, 200));
    imminiat = new QLabel(this);
    imminiat->setObjectName(QStringLiteral("imminiat"));
    imminiat->move(8, 8);
    imlivre = new QLabel(this);
    imlivre->setObjectName(QStringLiteral("imlivre"));
    imlivre->move(320, 8);
    nomDet = new QPlainTextEdit(this);
    nomDet->setObjectName(QStringLiteral("nomDet"));
    nomDet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    nomDet->setReadOnly(true);
    anchors->place(nomDet, QRect(921, 8, 275, 133), Anchors::TopLeftRight);
}

} // namespace orvanel
