#include "browse/classes_header.h"

#include "browse/view_texts.h"
#include "ui/drop_down.h"
#include "ui/field_rows.h"

#include <QComboBox>
#include <QLabel>

namespace orvanel {

namespace {

const FieldRow kRows[] = {
    {"xlbL01",
     texts::kClass,
     "cbL11",
     {10, 27, 97, 18},
     {110, 25, 380, 22},
     20,
     Anchors::TopLeftRight},
    {"xlbL02",
     texts::kSubclass,
     "cbL12",
     {10, 57, 97, 18},
     {110, 55, 380, 22},
     20,
     Anchors::TopLeftRight},
    {"xlbL03", texts::kChamp, "cbL13", {40, 87, 67, 18}, {110, 85, 90, 22}, 20, Anchors::TopLeft},
    {"xlbL05", texts::kSort1, "cbL14", {206, 87, 46, 18}, {255, 85, 90, 22}, 20, Anchors::TopLeft},
    {"xlbL06", texts::kSort2, "cbL15", {350, 87, 46, 18}, {400, 85, 90, 22}, 20, Anchors::TopLeft},
    {"xlbL07", texts::kSort3, "cbL16", {494, 87, 46, 18}, {545, 85, 90, 22}, 20, Anchors::TopLeft},
};

} // namespace

ClassesHeader::ClassesHeader(QWidget *parent)
    : PicturePanel(QStringLiteral("pnDHclasse"), QStringLiteral("im01"), QColor(0, 130, 0),
                   parent) {
    auto *anchors = new Anchors(this, QSize(695, 115));
    anchors->place(makeOverlayLabel(QStringLiteral("xlbLtitre"),
                                    QString::fromUtf16(texts::kClassesTitle), this, Qt::white, 10,
                                    true),
                   QRect(10, 4, 350, 17));
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kRows);
    QComboBox **fields[] = {&cbL11, &cbL12, &cbL13, &cbL14, &cbL15, &cbL16};
    for (int i = 0; i < 6; ++i)
        *fields[i] = combos[i];
    xlbL04 =
        makeOverlayLabel(QStringLiteral("xlbL04"), QString::fromUtf16(texts::kSubclassCountCaption),
                         this, Qt::white, 10, false);
    anchors->place(xlbL04, QRect(501, 57, 180, 18), Anchors::TopRight);
}

void ClassesHeader::takeFirstState(const IndexData &data) {
    const ComboState *states[] = {&data.cbL11, &data.cbL12, &data.cbL13,
                                  &data.cbL14, &data.cbL15, &data.cbL16};
    QComboBox *combos[] = {cbL11, cbL12, cbL13, cbL14, cbL15, cbL16};
    for (int i = 0; i < 6; ++i)
        setDropDownState(combos[i], states[i]->entries, states[i]->selected, states[i]->enabled);
}

} // namespace orvanel
