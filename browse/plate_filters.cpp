/*
 * Builds the three filter pages of the plate screen, for names, classes and legal persons, and
 * turns each user choice into the plate lists the grid shows. Each page lays out its lists from a
 * FieldRow table and takes its first state from the loaded index. It keeps a pointer to that index
 * for its handlers and hands its rows to the ShowPlates callback it was built with. The names page
 * pages its plates through previous and next buttons, a page size and a plate display, all
 * supplied in bindPlateScreen. The classes and legal-persons pages build a record key from their
 * chosen texts and collect the plates linked to the index line that key names.
 */
#include "browse/plate_filters.h"

#include "browse/classes_view.h"
#include "browse/first_state.h"
#include "browse/legal_persons_rules.h"
#include "browse/names_rules.h"
#include "browse/plate_filter_rules.h"
#include "browse/view_texts.h"
#include "ui/drop_down.h"
#include "ui/field_rows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <stdexcept>

namespace orvanel {

namespace {

// The page size that every filter page gives its anchors.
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
    // The caption sits 2 pixels below the list top, so its 18-pixel height is centred on the
    // 22-pixel list, which starts at x 100.
    return {"", caption, combo, {4, top + 2, 92, 18}, {100, top, 300, 22}, 20, Anchors::TopLeft};
}

// The four lower class levels: 90 wide, on one row, without captions shown
// (a screen reader says them).
constexpr FieldRow lowerLevel(const char *combo, int i, const char16_t *level) {
    // Level i sits at x 430 + 100 i, that is 430, 530, 630 and 730, leaving 10 pixels between the
    // 90-wide lists.
    return {"", u"", combo, {}, {430 + i * 100, 72, 90, 22}, 20, Anchors::TopLeft, level};
}

// The rows stand 30 pixels apart, and the constructor reads the returned lists in this row order.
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
                                 lowerLevel("cbL23", 0, texts::kChamp),
                                 lowerLevel("cbL24", 1, texts::kSort1),
                                 lowerLevel("cbL25", 2, texts::kSort2),
                                 lowerLevel("cbL26", 3, texts::kSort3)};
const FieldRow kLegalPersonsRows[] = {pageRow(texts::kCommunity, "cbO21", 25),
                                      pageRow(texts::kRubric, "cbO22", 55),
                                      pageRow(texts::kTowns, "cbO23", 85)};

} // namespace

NamesPlateFilter::NamesPlateFilter(ShowPlates showPlates, QWidget *parent)
    : PicturePanel(QStringLiteral("tsh2N"), QStringLiteral("im05"), QColor(), parent),
      m_showPlates(std::move(showPlates)) {
    Anchors *anchors = startPage(this, "xlb2Ntitre", texts::kNamesPlateTitle);
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kNamesRows);
    cbN21 = combos[0];
    cbN22 = combos[1];
    cbN23 = combos[2];
    // The region and register handlers run through guarded, which reports their errors; the name
    // handler catches its own.
    connect(cbN21, &QComboBox::activated, this,
            [this] { guarded(&NamesPlateFilter::cbN21change); });
    connect(cbN22, &QComboBox::activated, this,
            [this] { guarded(&NamesPlateFilter::cbN22change); });
    connect(cbN23, &QComboBox::activated, this, &NamesPlateFilter::cbN23change);
}

void NamesPlateFilter::takeFirstState(const IndexData &data) {
    // The index is kept for later handlers and must outlive the filter. The plates start as the
    // index's own tsXN on page 1, and none are sent to the grid here.
    m_index = &data;
    applyListFill(cbN21, regionListFirstState(data));
    tsXN = data.tsXN;
    m_decompNoms = 1;
}

void NamesPlateFilter::startOver() {
    // setCurrentIndex does not emit activated, so this only moves the selection back to every
    // region, and no handler runs.
    cbN21->setCurrentIndex(0);
}

void NamesPlateFilter::bindPlateScreen(const NamesPlateHooks &hooks) {
    // Only the buttons the screen supplies are connected; a missing one is also skipped by
    // setEnabledIf.
    m_hooks = hooks;
    if (m_hooks.previous)
        connect(m_hooks.previous, &QAbstractButton::clicked, this, &NamesPlateFilter::ZN2_btPrec);
    if (m_hooks.next)
        connect(m_hooks.next, &QAbstractButton::clicked, this, &NamesPlateFilter::ZN2_btSuiv);
}

// A failure of a handler the user ran is reported, never thrown through the
// event loop.
void NamesPlateFilter::guarded(void (NamesPlateFilter::*handler)()) {
    try {
        (this->*handler)();
    } catch (const std::exception &e) {
        // Only std::exception is caught, and its message becomes the failed signal.
        emit failed(QString::fromUtf8(e.what()));
    }
}

void NamesPlateFilter::showPlates() {
    if (m_showPlates)
        m_showPlates(tsXN, m_decompNoms);
}

namespace {

void setEnabledIf(QAbstractButton *button, bool enabled) {
    if (button)
        button->setEnabled(enabled);
}

const IndexData &indexOf(const IndexData *data) {
    // A handler run before takeFirstState throws here, and guarded turns that into a failed
    // signal.
    if (!data)
        throw std::runtime_error("L'index des noms n'est pas chargé.");
    return *data;
}

} // namespace

void NamesPlateFilter::cbN21change() {
    const IndexData &data = indexOf(m_index);
    // Entry 0 of the register list is the all-registers label, so register entry k uses
    // Code2GIS[k-1].
    QStringList tsRN2{QString::fromUtf16(texts::kAllRegisters)};
    Code2GIS.clear();
    m_decompNoms = 1;
    setEnabledIf(m_hooks.previous, false);
    const int k = cbN21->currentIndex();
    // Every region: all plates and names in index order, copied from the index lists.
    if (k == 0) {
        registersOfRegion(data.ChargeN02, nullptr, tsRN2, Code2GIS);
        setDropDownEntries(cbN22, tsRN2);
        cbN22->setCurrentIndex(0);
        tsXN.imag = data.tsN3;
        tsXN.noms = data.tsN4;
        tsXN.hint = data.tsN5;
        setDropDownEntries(cbN23, data.tsN4.toStringList());
        if (cbN23->count() > 0)
            cbN23->setCurrentIndex(0);
        showPlates();
        return;
    }
    // Typed text that selects no region (index -1), or an entry past tsRN1, throws, and guarded
    // reports it.
    if (k < 1 || k > data.tsRN1.size())
        throw std::runtime_error("Aucune région n'est choisie dans la liste.");
    const QString regionCode = data.tsRN1[k - 1];
    registersOfRegion(data.ChargeN02, &regionCode, tsRN2, Code2GIS);
    setDropDownEntries(cbN22, tsRN2);
    cbN22->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the register handler is run here to fill the
    // plates and names.
    cbN22change();
}

void NamesPlateFilter::cbN22change() {
    const IndexData &data = indexOf(m_index);
    // The plates are cleared before the range check, so a throw leaves none of the previous
    // register's plates in tsXN.
    tsXN.clear();
    m_decompNoms = 1;
    setEnabledIf(m_hooks.previous, false);
    const int k = cbN22->currentIndex();
    if (k < 0 || k > Code2GIS.size())
        throw std::runtime_error("Aucun registre n'est choisi dans la liste.");
    // A single register matches its code as written; entry 0 matches any code of the list with
    // letter case ignored.
    tsXN = k >= 1 ? platesOfRegister(data, Code2GIS[k - 1]) : platesOfRegisters(data, Code2GIS);
    showPlates();
    // The names list is built from the plates just collected, so name entry i is plate i.
    setDropDownEntries(cbN23, tsXN.noms.toStringList());
    if (cbN23->count() > 0)
        cbN23->setCurrentIndex(0);
}

void NamesPlateFilter::cbN23change() {
    // A name whose plate cannot be shown ends here, silently.
    try {
        const int chosen = cbN23->currentIndex();
        const int pageSize = m_hooks.pageSize ? m_hooks.pageSize() : 0;
        // Without a page size from the screen, or with a page size of 0, the handler leaves
        // everything as it was.
        if (chosen < 0 || pageSize <= 0)
            return;
        // With a page size of 20, name 45 is on page 45 / 20 + 1 = 3.
        m_decompNoms = chosen / pageSize + 1;
        showPlates();
        // Next is enabled only when the whole next page exists: page 3 with 20 names a page needs
        // 20 * 4 = 80 names.
        setEnabledIf(m_hooks.next, cbN23->count() >= pageSize * (m_decompNoms + 1));
        setEnabledIf(m_hooks.previous, m_decompNoms != 1);
        if (m_hooks.showPlate)
            m_hooks.showPlate(chosen);
    } catch (const std::exception &) {
    }
}

void NamesPlateFilter::ZN2_btPrec() {
    try {
        // Never goes below page 1; the next button is left as it was.
        m_decompNoms = std::max(1, m_decompNoms - 1);
        setEnabledIf(m_hooks.previous, m_decompNoms != 1);
        showPlates();
    } catch (const std::exception &) {
    }
}

void NamesPlateFilter::ZN2_btSuiv() {
    try {
        ++m_decompNoms;
        // A page reached by stepping forward always has a page before it.
        setEnabledIf(m_hooks.previous, true);
        showPlates();
    } catch (const std::exception &) {
    }
}

ClassesPlateFilter::ClassesPlateFilter(ShowPlates showPlates, QWidget *parent)
    : PicturePanel(QStringLiteral("tsh2L"), QStringLiteral("im04"), QColor(), parent),
      m_showPlates(std::move(showPlates)) {
    auto *anchors = new Anchors(this, kPageSize);
    QLabel *title = makeOverlayLabel(QStringLiteral("xlb2Ltitre"),
                                     QString::fromUtf16(texts::kClassesPlateTitle), this,
                                     QColor(255, 226, 140), // light, on the dark band
                                     12, true, Qt::AlignRight | Qt::AlignVCenter);
    // The 16-pixel bold Arial font is set after makeOverlayLabel, so it is the font the title
    // shows.
    title->setFont([&] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(16);
        f.setBold(true);
        return f;
    }());
    anchors->place(title, QRect(3, 19, 200, 20));
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kClassesRows);
    // The lists come back in row order: the two upper lists, then the four lower levels.
    QComboBox **fields[] = {&cbL21, &cbL22, &cbL23, &cbL24, &cbL25, &cbL26};
    for (int i = 0; i < 6; ++i)
        *fields[i] = combos[i];
    // Tab runs through the six lists in level order: down the two upper rows, then left to right
    // along the lower row.
    for (int i = 0; i + 1 < 6; ++i)
        setTabOrder(combos[i], combos[i + 1]);

    // Each list passes its own level, 1 to 6, to levelChanged.
    connect(cbL21, &QComboBox::activated, this, &ClassesPlateFilter::cbL21change);
    connect(cbL22, &QComboBox::activated, this, &ClassesPlateFilter::cbL22change);
    connect(cbL23, &QComboBox::activated, this, &ClassesPlateFilter::cbL23change);
    connect(cbL24, &QComboBox::activated, this, &ClassesPlateFilter::cbL24change);
    connect(cbL25, &QComboBox::activated, this, &ClassesPlateFilter::cbL25change);
    connect(cbL26, &QComboBox::activated, this, &ClassesPlateFilter::cbL26change);
}

void ClassesPlateFilter::takeFirstState(const IndexData &data) {
    // One first state for each class level, applied in level order.
    const auto states = classListsFirstState(data);
    QComboBox *combos[] = {cbL21, cbL22, cbL23, cbL24, cbL25, cbL26};
    for (int i = 0; i < kClassLevels; ++i)
        applyListFill(combos[i], states[i]);
    tsXL = data.tsXL;
    // The index pointer is kept for showPathPlates and must outlive the filter.
    m_index = &data;
}

void ClassesPlateFilter::levelChanged(int k) {
    // The grid never shows the previous path's plates, whatever fails below.
    tsXL.clear();
    const ClassLists combos{cbL21, cbL22, cbL23, cbL24, cbL25, cbL26};
    // The cascade comes from the index's class columns, the texts all six lists show now and the
    // changed level; applyCascade then sets the lists.
    const ClassCascade cascade = classLevelChanged(classColumns(m_index), selectedTexts(combos), k);
    applyCascade(combos, cascade);
    // The record key of the path chosen so far names the index line whose plates are collected.
    m_larub = cascade.larub();
    showPathPlates();
    // The lists below show their new state before the grid's downloads.
    for (int level = k + 1; level <= kClassLevels; ++level)
        combos[level - 1]->repaint();
    // The plates always reach the grid as page 1.
    if (m_showPlates)
        m_showPlates(tsXL, 1);
}

void ClassesPlateFilter::showPathPlates() {
    // Before takeFirstState the lookups run on a static empty index, so no null pointer is read.
    static const IndexData kNotLoaded;
    const IndexData &index = m_index ? *m_index : kNotLoaded;
    // m_rnag is the line of the record key in TabL01, and the class links tsL7 and tsL8 are then
    // read for that line.
    m_rnag = findClassLine(index.TabL01, m_larub);
    const FilterPlates plates =
        collectLinkedPlates(index.tsL7, index.tsL8, m_rnag, index.tsN3, index.tsN4, index.tsN5);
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
    // The towns list starts disabled and is enabled only by a fill that has towns.
    cbO23->setEnabled(false);

    // Only the user's changes run the handlers.
    connect(cbO21, &QComboBox::activated, this, &LegalPersonsPlateFilter::cbO21change);
    connect(cbO22, &QComboBox::activated, this, &LegalPersonsPlateFilter::cbO22change);
    connect(cbO23, &QComboBox::activated, this, &LegalPersonsPlateFilter::cbO23change);
}

void LegalPersonsPlateFilter::takeFirstState(const IndexData &data) {
    m_index = &data;
    const LegalPersonsFirstState first = legalPersonsFirstState(data);
    applyListFill(cbO21, first.communities);
    applyListFill(cbO22, first.rubrics);
    tsXO = data.tsXO;
}

void LegalPersonsPlateFilter::setShowRubricCount(ShowRubricCount showRubricCount) {
    // The callback receives the rubric count text that each community choice gives.
    m_showRubricCount = std::move(showRubricCount);
}

void LegalPersonsPlateFilter::showPlatesOfKey() {
    // Reads m_index unchecked: each handler returns before getting here when no index is loaded.
    m_rnag = findCommunityLine(m_index->TabO01, m_larub);
    FilterPlates plates = collectLinkedPlates(m_index->tsO4, m_index->tsO5, m_rnag, m_index->tsN3,
                                              m_index->tsN4, m_index->tsN5);
    // The collected lists are moved in; the handler cleared the previous plates.
    tsXO.imag = std::move(plates.imag);
    tsXO.noms = std::move(plates.noms);
    tsXO.hint = std::move(plates.hint);
    // The lists are drawn before the grid's downloads block the window.
    cbO22->repaint();
    cbO23->repaint();
    if (m_showPlates)
        m_showPlates(tsXO, 1);
}

void LegalPersonsPlateFilter::cbO21change() {
    // Typed text that chose no community, or no index yet: nothing to do.
    if (!m_index || cbO21->currentIndex() < 0)
        return;
    const QString community = chosenText(cbO21);

    tsXO.clear();
    // The rubric list and its edited text are emptied and drawn at once, and the towns list is
    // cleared and disabled, before the new lists are computed.
    setDropDownEntries(cbO22, {});
    cbO22->clearEditText();
    cbO22->repaint();
    clearAndDisable(cbO23);

    const CommunityLists lists =
        communityChosen(m_index->tsO1, m_index->tsO2, m_index->tsO3, community);
    // The rubric list is filled with its first entry selected; towns are filled only when
    // communityChosen enables them, so cbO23 otherwise stays disabled.
    applyListFill(cbO22, lists.rubrics);
    if (m_showRubricCount)
        m_showRubricCount(lists.xlbO04);
    if (lists.towns.enabled)
        applyListFill(cbO23, lists.towns);
    // The key is made of the community and the rubric and town texts that the fills select.
    m_larub =
        communityRecordKey(community, lists.rubrics.selectedText(), lists.towns.selectedText());
    showPlatesOfKey();
}

void LegalPersonsPlateFilter::cbO22change() {
    if (!m_index || cbO22->currentIndex() < 0)
        return;
    const QString rubric = chosenText(cbO22);

    tsXO.clear();
    clearAndDisable(cbO23);
    // The chosen rubric's towns refill the list; when there are none, cbO23 stays cleared and
    // disabled.
    const ListFill towns = townsOfRubric(m_index->tsO2, m_index->tsO3, rubric);
    if (towns.enabled)
        applyListFill(cbO23, towns);
    // The community comes from cbO21's current text and the town from the fill's selection.
    m_larub = communityRecordKey(chosenText(cbO21), rubric, towns.selectedText());
    showPlatesOfKey();
}

void LegalPersonsPlateFilter::cbO23change() {
    if (!m_index || cbO23->currentIndex() < 0)
        return;
    tsXO.clear();
    // All three parts of the key come from the lists' current texts.
    m_larub = communityRecordKey(chosenText(cbO21), chosenText(cbO22), chosenText(cbO23));
    showPlatesOfKey();
}

// Register entries -1 and 0 both pass -1, so the choice {3, 0, 12} reaches the lists as {3, -1,
// 12}.
void NamesPlateFilter::chooseName(const NameChoice &choice) {
    // Register entry 0 is where the region choice leaves the list.
    chooseInTurn({cbN21, cbN22, cbN23},
                 QList<int>{choice.region, choice.registerEntry > 0 ? choice.registerEntry : -1,
                            choice.name});
}

// Each text goes in turn to the list of its level, 1 to 6.
void ClassesPlateFilter::chooseRow(const QStringList &texts) {
    chooseInTurn({cbL21, cbL22, cbL23, cbL24, cbL25, cbL26}, texts);
}

void LegalPersonsPlateFilter::chooseRow(const QStringList &texts) {
    chooseInTurn({cbO21, cbO22, cbO23}, texts);
}

// The lists in reading order, top to bottom.
QList<QWidget *> NamesPlateFilter::focusOrder() const {
    return {cbN21, cbN22, cbN23};
}

QList<QWidget *> ClassesPlateFilter::focusOrder() const {
    return {cbL21, cbL22, cbL23, cbL24, cbL25, cbL26};
}

QList<QWidget *> LegalPersonsPlateFilter::focusOrder() const {
    return {cbO21, cbO22, cbO23};
}

} // namespace orvanel
