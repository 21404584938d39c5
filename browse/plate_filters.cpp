#include "browse/plate_filters.h"

#include "browse/classes_view.h"
#include "browse/view_texts.h"
#include "ui/drop_down.h"
#include "ui/field_rows.h"

#include <QComboBox>
#include <QLabel>

namespace orvanel {

namespace {

const QSize kPageSize(849, 120);

// The page's anchors and its 12-point title, light on the dark band.
Anchors *startPage(QWidget *page, const char *titleName, const char16_t *title) {
    auto *anchors = new Anchors(page, kPageSize);
    anchors->place(makeOverlayLabel(QLatin1String(titleName), QString::fromUtf16(title), page,
                                    QColor(255, 226, 140), 12, true),
                   QRect(10, 2, 300, 20));
    return anchors;
}

// A caption + 300-wide list row of a filter page, at the given top.
constexpr FieldRow pageRow(const char16_t *caption, const char *combo, int top) {
    return {"", caption, combo, {4, top + 2, 92, 18}, {100, top, 300, 22}, 20, Anchors::TopLeft};
}

// The four lower class levels: 90 wide, on one row, without captions.
constexpr FieldRow lowerLevel(const char *combo, int i) {
    return {"", u"", combo, {}, {430 + i * 100, 72, 90, 22}, 20, Anchors::TopLeft};
}

const FieldRow kNamesRows[] = {pageRow(texts::kRegion, "cbN21", 25),
                               pageRow(texts::kRegister, "cbN22", 55),
                               pageRow(texts::kNames, "cbN23", 85)};
// The classes tab: captions right-aligned before the two upper lists, the
// four lower levels in one row without captions.
const FieldRow kClassesRows[] = {{"xlb2L01",
                                  texts::kClass,
                                  "cbL21",
                                  {300, 16, 126, 16},
                                  {430, 12, 300, 22},
                                  20,
                                  Anchors::TopLeft},
                                 {"xlb2L02",
                                  texts::kSubclass,
                                  "cbL22",
                                  {300, 46, 126, 16},
                                  {430, 42, 300, 22},
                                  20,
                                  Anchors::TopLeft},
                                 lowerLevel("cbL23", 0),
                                 lowerLevel("cbL24", 1),
                                 lowerLevel("cbL25", 2),
                                 lowerLevel("cbL26", 3)};
const FieldRow kLegalPersonsRows[] = {pageRow(texts::kCommunity, "cbO21", 25),
                                      pageRow(texts::kRubric, "cbO22", 55),
                                      pageRow(texts::kTowns, "cbO23", 85)};

void applyState(QComboBox *combo, const ComboState &state) {
    setDropDownState(combo, state.entries, state.selected, state.enabled);
}

} // namespace

NamesPlateFilter::NamesPlateFilter(ShowPlates showPlates, QWidget *parent)
    : PicturePanel(QStringLiteral("tsh2N"), QStringLiteral("im05"), QColor(), parent),
      m_showPlates(std::move(showPlates)) {
    Anchors *anchors = startPage(this, "xlb2Ntitre", texts::kNamesPlateTitle);
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kNamesRows);
    cbN21 = combos[0];
    cbN22 = combos[1];
    cbN23 = combos[2];
}

void NamesPlateFilter::takeFirstState(const IndexData &data) {
    applyState(cbN21, data.cbN21);
    tsXN = data.tsXN;
    m_decompNoms = 1;
}

ClassesPlateFilter::ClassesPlateFilter(ShowPlates showPlates, QWidget *parent)
    : PicturePanel(QStringLiteral("tsh2L"), QStringLiteral("im04"), QColor(), parent),
      m_showPlates(std::move(showPlates)) {
    auto *anchors = new Anchors(this, kPageSize);
    QLabel *title = makeOverlayLabel(QStringLiteral("xlb2Ltitre"),
                                     QString::fromUtf16(texts::kClassesPlateTitle), this, Qt::black,
                                     12, true, Qt::AlignRight | Qt::AlignVCenter);
    title->setFont([&] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(16);
        f.setBold(true);
        return f;
    }());
    anchors->place(title, QRect(3, 19, 200, 20));
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kClassesRows);
    QComboBox **fields[] = {&cbL21, &cbL22, &cbL23, &cbL24, &cbL25, &cbL26};
    for (int i = 0; i < 6; ++i)
        *fields[i] = combos[i];
    for (int i = 0; i + 1 < 6; ++i)
        setTabOrder(combos[i], combos[i + 1]);

    connect(cbL21, &QComboBox::activated, this, &ClassesPlateFilter::cbL21change);
    connect(cbL22, &QComboBox::activated, this, &ClassesPlateFilter::cbL22change);
    connect(cbL23, &QComboBox::activated, this, &ClassesPlateFilter::cbL23change);
    connect(cbL24, &QComboBox::activated, this, &ClassesPlateFilter::cbL24change);
    connect(cbL25, &QComboBox::activated, this, &ClassesPlateFilter::cbL25change);
    connect(cbL26, &QComboBox::activated, this, &ClassesPlateFilter::cbL26change);
}

void ClassesPlateFilter::takeFirstState(const IndexData &data) {
    const ComboState *states[] = {&data.cbL21, &data.cbL22, &data.cbL23,
                                  &data.cbL24, &data.cbL25, &data.cbL26};
    QComboBox *combos[] = {cbL21, cbL22, cbL23, cbL24, cbL25, cbL26};
    for (int i = 0; i < 6; ++i)
        applyState(combos[i], *states[i]);
    tsXL = data.tsXL;
    m_columns = {data.tsL1, data.tsL2, data.tsL3, data.tsL4, data.tsL5, data.tsL6};
    m_TabL01 = data.TabL01;
    m_tsL7 = data.tsL7;
    m_tsL8 = data.tsL8;
    m_tsN3 = data.tsN3;
    m_tsN4 = data.tsN4;
    m_tsN5 = data.tsN5;
}

void ClassesPlateFilter::levelChanged(int k) {
    // The grid never shows the previous path's plates, whatever fails below.
    tsXL.clear();
    const ClassLists combos{cbL21, cbL22, cbL23, cbL24, cbL25, cbL26};
    const ClassCascade cascade = classLevelChanged(m_columns, selectedTexts(combos), k);
    applyCascade(combos, cascade);
    m_larub = cascade.larub();
    showPathPlates();
    // The lists below show their new state before the grid's downloads.
    for (int level = k + 1; level <= kClassLevels; ++level)
        combos[level - 1]->repaint();
    if (m_showPlates)
        m_showPlates(tsXL, 1);
}

void ClassesPlateFilter::showPathPlates() {
    m_rnag = findClassLine(m_TabL01, m_larub);
    const FilterPlates plates = collectLinkedPlates(m_tsL7, m_tsL8, m_rnag, m_tsN3, m_tsN4, m_tsN5);
    tsXL.imag = plates.imag;
    tsXL.noms = plates.noms;
    tsXL.hint = plates.hint;
}

void ClassesPlateFilter::cbL21change() {
    levelChanged(1);
}
void ClassesPlateFilter::cbL22change() {
    levelChanged(2);
}
void ClassesPlateFilter::cbL23change() {
    levelChanged(3);
}
void ClassesPlateFilter::cbL24change() {
    levelChanged(4);
}
void ClassesPlateFilter::cbL25change() {
    levelChanged(5);
}
void ClassesPlateFilter::cbL26change() {
    levelChanged(6);
}

LegalPersonsPlateFilter::LegalPersonsPlateFilter(ShowPlates showPlates, QWidget *parent)
    : PicturePanel(QStringLiteral("tsh2O"), QStringLiteral("im22"), QColor(), parent),
      m_showPlates(std::move(showPlates)) {
    Anchors *anchors = startPage(this, "xlb2Otitre", texts::kLegalPersonsPlateTitle);
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kLegalPersonsRows);
    cbO21 = combos[0];
    cbO22 = combos[1];
    cbO23 = combos[2];
    cbO23->setEnabled(false);
}

void LegalPersonsPlateFilter::takeFirstState(const IndexData &data) {
    applyState(cbO21, data.cbO21);
    applyState(cbO22, data.cbO22);
    tsXO = data.tsXO;
}

} // namespace orvanel
