/*
 * Builds the green header panel of the classes view: six drop-down lists (class, subclass, champ
 * and three sort keys) with right-aligned captions, a title and a subclass-count label, all placed
 * through one Anchors object. takeFirstState fills the lists from the index and keeps a pointer to
 * it, so the index must outlive the panel and be given before any user choice. Choosing in one of
 * the first five lists reruns the cascade from that level. After every choice, the selected
 * positions and enabled states of all six lists give a page file, which goes to the ShowPage
 * callback with its URL.
 */
#include "browse/classes_header.h"

#include "browse/classes_view.h"
#include "browse/first_state.h"
#include "browse/view_texts.h"
#include "ui/drop_down.h"
#include "ui/field_rows.h"

#include <QComboBox>
#include <QLabel>

namespace orvanel {

namespace {

// Captions right-aligned so that they end just before their lists.
const FieldRow kRows[] = {
    {"xlbL01",
     texts::kClass,
     "cbL11",
     {59, 30, 48, 16},
     {110, 25, 380, 22},
     20,
     Anchors::TopLeftRight},
    {"xlbL02",
     texts::kSubclass,
     "cbL12",
     {26, 60, 81, 16},
     {110, 55, 380, 22},
     20,
     Anchors::TopLeftRight},
    {"xlbL03", texts::kChamp, "cbL13", {58, 90, 49, 16}, {110, 85, 90, 22}, 20, Anchors::TopLeft},
    {"xlbL05", texts::kSort1, "cbL14", {216, 90, 32, 16}, {255, 85, 90, 22}, 20, Anchors::TopLeft},
    {"xlbL06", texts::kSort2, "cbL15", {360, 90, 32, 16}, {400, 85, 90, 22}, 20, Anchors::TopLeft},
    {"xlbL07", texts::kSort3, "cbL16", {504, 90, 32, 16}, {545, 85, 90, 22}, 20, Anchors::TopLeft},
};

} // namespace

ClassesHeader::ClassesHeader(const QString &contentBase, ShowPage showPage, QWidget *parent)
    : PicturePanel(QStringLiteral("pnDHclasse"), QStringLiteral("im01"), QColor(0, 130, 0), parent),
      m_contentBase(contentBase), m_showPage(std::move(showPage)) {
    auto *anchors = new Anchors(this, QSize(695, 115));
    QLabel *title =
        makeOverlayLabel(QStringLiteral("xlbLtitre"), QString::fromUtf16(texts::kClassesTitle),
                         this, Qt::white, 10, true);
    anchors->place(title, fitCaption(title, QRect(10, 4, 350, 16)));
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kRows);
    // The copy relies on addFieldRows returning the combos in kRows order, so that list i is the
    // one described by row i.
    QComboBox **fields[] = {&cbL11, &cbL12, &cbL13, &cbL14, &cbL15, &cbL16};
    for (int i = 0; i < kClassLevels; ++i)
        *fields[i] = combos[i];
    for (const FieldRow &row : kRows) {
        // Captions are found by their object name from the row and sized by fitCaption so they end
        // just before their list.
        QLabel *label = findChild<QLabel *>(QLatin1String(row.labelName));
        anchors->place(label, fitCaption(label, row.label));
    }
    xlbL04 =
        makeOverlayLabel(QStringLiteral("xlbL04"), QString::fromUtf16(texts::kSubclassCountCaption),
                         this, Qt::white, 10, false);
    // Wide enough for any count; left-aligned, so the extra width shows nothing.
    xlbL04->setText(subclassCountCaption(99999));
    // The label is measured while holding the widest expected count, then given back its plain
    // caption, so later counts fit the kept rectangle.
    const QRect countRect = fitCaption(xlbL04, QRect(501, 60, 88, 16));
    xlbL04->setText(QString::fromUtf16(texts::kSubclassCountCaption));
    anchors->place(xlbL04, countRect, Anchors::TopRight);

    // The designed tab order: champ, subclass, class, then the sort keys.
    setTabOrder(cbL13, cbL12);
    setTabOrder(cbL12, cbL11);
    setTabOrder(cbL11, cbL14);
    setTabOrder(cbL14, cbL15);
    setTabOrder(cbL15, cbL16);

    // Only the user's changes run the handlers.
    connect(cbL11, &QComboBox::activated, this, &ClassesHeader::cbL11change);
    connect(cbL12, &QComboBox::activated, this, &ClassesHeader::cbL12change);
    connect(cbL13, &QComboBox::activated, this, &ClassesHeader::cbL13change);
    connect(cbL14, &QComboBox::activated, this, &ClassesHeader::cbL14change);
    connect(cbL15, &QComboBox::activated, this, &ClassesHeader::cbL15change);
    connect(cbL16, &QComboBox::activated, this, &ClassesHeader::cbL16change);
}

std::array<QComboBox *, kClassLevels> ClassesHeader::lists() const {
    return {cbL11, cbL12, cbL13, cbL14, cbL15, cbL16};
}

void ClassesHeader::takeFirstState(const IndexData &data) {
    const auto states = classListsFirstState(data);
    const auto combos = lists();
    for (int i = 0; i < kClassLevels; ++i)
        applyListFill(combos[i], states[i]);
    m_index = &data;
}

// k is the 1-based level that changed. classLevelChanged takes the column data and the texts now
// shown, and returns new contents for the lists. Only a class change (k == 1) updates the subclass
// count.
void ClassesHeader::levelChanged(int k) {
    const auto combos = lists();
    const ClassCascade cascade = classLevelChanged(classColumns(m_index), selectedTexts(combos), k);
    applyCascade(combos, cascade);
    if (k == 1)
        showCount(xlbL04, cbL12, cascade.xlbL04);
    L1_Affichage();
}

void ClassesHeader::cbL11change() {
    levelChanged(1);
}
void ClassesHeader::cbL12change() {
    levelChanged(2);
}
void ClassesHeader::cbL13change() {
    levelChanged(3);
}
void ClassesHeader::cbL14change() {
    levelChanged(4);
}
void ClassesHeader::cbL15change() {
    levelChanged(5);
}
void ClassesHeader::cbL16change() {
    // The last sort list drives no other list, so a change there only refreshes the page.
    L1_Affichage();
}

void ClassesHeader::L1_Affichage() {
    // Each list's current index and enabled flag feed classPageCode. A disabled list still reports
    // its index, and the code decides what that means.
    std::array<int, kClassLevels> selected;
    std::array<bool, kClassLevels> enabled;
    const auto combos = lists();
    for (int i = 0; i < kClassLevels; ++i) {
        selected[i] = combos[i]->currentIndex();
        enabled[i] = combos[i]->isEnabled();
    }
    const QString file = classPageFile(classPageCode(selected, enabled));
    // The callback may be empty, in which case the page is computed but not shown.
    if (m_showPage)
        m_showPage(file, classPageUrl(m_contentBase, file));
}

void ClassesHeader::chooseRow(const QStringList &texts) {
    chooseInTurn({cbL11, cbL12, cbL13, cbL14, cbL15, cbL16}, texts);
}

QList<QWidget *> ClassesHeader::focusOrder() const {
    return {cbL11, cbL12, cbL13, cbL14, cbL15, cbL16};
}

} // namespace orvanel
