#include "browse/legal_persons_header.h"

#include "browse/view_texts.h"
#include "ui/drop_down.h"
#include "ui/field_rows.h"

#include <QComboBox>
#include <QLabel>

namespace orvanel {

namespace {

const FieldRow kRows[] = {
    {"xlbO01",
     texts::kCommunity,
     "cbO11",
     {10, 27, 97, 18},
     {110, 25, 380, 22},
     20,
     Anchors::TopLeftRight},
    {"xlbO02",
     texts::kRubric,
     "cbO12",
     {10, 57, 97, 18},
     {110, 55, 380, 22},
     20,
     Anchors::TopLeftRight},
    {"xlbO03",
     texts::kTowns,
     "cbO13",
     {10, 87, 97, 18},
     {110, 85, 380, 22},
     20,
     Anchors::TopLeftRight},
};

} // namespace

LegalPersonsHeader::LegalPersonsHeader(QWidget *parent)
    : PicturePanel(QStringLiteral("pnDHcommu"), QStringLiteral("im02"), QColor(187, 94, 0),
                   parent) {
    auto *anchors = new Anchors(this, QSize(695, 115));
    anchors->place(makeOverlayLabel(QStringLiteral("xlbOtitre"),
                                    QString::fromUtf16(texts::kLegalPersonsTitle), this, Qt::white,
                                    10, true),
                   QRect(10, 4, 350, 17));
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kRows);
    cbO11 = combos[0];
    cbO12 = combos[1];
    cbO13 = combos[2];
    xlbO04 =
        makeOverlayLabel(QStringLiteral("xlbO04"), QString::fromUtf16(texts::kRubricCountCaption),
                         this, Qt::white, 10, false);
    anchors->place(xlbO04, QRect(501, 57, 180, 18), Anchors::TopRight);
}

void LegalPersonsHeader::takeFirstState(const IndexData &data) {
    setDropDownState(cbO11, data.cbO11.entries, data.cbO11.selected, data.cbO11.enabled);
    setDropDownState(cbO12, data.cbO12.entries, data.cbO12.selected, data.cbO12.enabled);
    setDropDownState(cbO13, data.cbO13.entries, data.cbO13.selected, data.cbO13.enabled);
    xlbO04->setText(data.xlbO04);
}

} // namespace orvanel
