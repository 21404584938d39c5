/*
 * Builds and drives the legal-persons header: a title, three labelled lists laid out by
 * addFieldRows, and the rubric count. takeFirstState fills the lists from the index and keeps a
 * pointer to it. After that, each user choice runs its handler, which refills the lists below
 * through the widget-free rules and ends in O1_Affichage. O1_Affichage passes the page's file name
 * and URL to the ShowPage callback. A community choice refills rubrics and towns, a rubric choice
 * refills towns only, and a town choice only shows the page.
 */
#include "browse/legal_persons_header.h"

#include "browse/first_state.h"
#include "browse/legal_persons_rules.h"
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

LegalPersonsHeader::LegalPersonsHeader(const QString &contentBase, ShowPage showPage,
                                       QWidget *parent)
    : PicturePanel(QStringLiteral("pnDHcommu"), QStringLiteral("im02"), QColor(187, 94, 0), parent),
      m_contentBase(contentBase), m_showPage(std::move(showPage)) {
    auto *anchors = new Anchors(this, QSize(695, 115));
    anchors->place(makeOverlayLabel(QStringLiteral("xlbOtitre"),
                                    QString::fromUtf16(texts::kLegalPersonsTitle), this, Qt::white,
                                    10, true, Qt::AlignRight | Qt::AlignVCenter),
                   QRect(10, 4, 350, 17));
    // addFieldRows returns the lists in kRows order, and the three assignments below depend on
    // that order.
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kRows);
    cbO11 = combos[0];
    cbO12 = combos[1];
    cbO13 = combos[2];
    xlbO04 =
        makeOverlayLabel(QStringLiteral("xlbO04"), QString::fromUtf16(texts::kRubricCountCaption),
                         this, Qt::white, 10, false);
    anchors->place(xlbO04, QRect(501, 60, 180, 18), Anchors::TopRight);

    // Only the user's changes run the handlers.
    connect(cbO11, &QComboBox::activated, this, &LegalPersonsHeader::cbO11change);
    connect(cbO12, &QComboBox::activated, this, &LegalPersonsHeader::cbO12change);
    connect(cbO13, &QComboBox::activated, this, &LegalPersonsHeader::cbO13change);
}

void LegalPersonsHeader::takeFirstState(const IndexData &data) {
    // Only the pointer is kept, not the data: the handlers read the index's columns again on every
    // change.
    m_index = &data;
    const LegalPersonsFirstState first = legalPersonsFirstState(data);
    applyListFill(cbO11, first.communities);
    applyListFill(cbO12, first.rubrics);
    applyListFill(cbO13, first.towns);
    showCount(xlbO04, cbO12, first.xlbO04);
}

void LegalPersonsHeader::showRubricCount(const QString &caption) {
    showCount(xlbO04, cbO12, caption);
}

void LegalPersonsHeader::cbO11change() {
    const QString community = chosenText(cbO11);
    // Typed text that chose no community, or no index yet: nothing to do.
    if (!m_index || cbO11->currentIndex() < 0)
        return;

    // The lower lists are emptied first, so the towns list stays cleared and disabled when the new
    // community offers no towns.
    setDropDownEntries(cbO12, {});
    clearAndDisable(cbO13);
    const CommunityLists lists =
        communityChosen(m_index->tsO1, m_index->tsO2, m_index->tsO3, community);
    applyListFill(cbO12, lists.rubrics);
    showCount(xlbO04, cbO12, lists.xlbO04);
    if (lists.towns.enabled)
        applyListFill(cbO13, lists.towns);
    O1_Affichage();
}

void LegalPersonsHeader::cbO12change() {
    if (!m_index || cbO12->currentIndex() < 0)
        return;
    // Cleared before the refill for the same reason: a rubric without towns leaves cbO13 empty and
    // disabled.
    clearAndDisable(cbO13);
    const ListFill towns = townsOfRubric(m_index->tsO2, m_index->tsO3, chosenText(cbO12));
    if (towns.enabled)
        applyListFill(cbO13, towns);
    O1_Affichage();
}

void LegalPersonsHeader::cbO13change() {
    // No index check is needed here, because the page name comes from the three selections alone.
    if (cbO13->currentIndex() < 0)
        return;
    O1_Affichage();
}

QString LegalPersonsHeader::currentPageFile() const {
    // currentIndex gives -1 for a list without a selection, and the page name takes that value as
    // it is.
    return communityPageFile(cbO11->currentIndex(), cbO12->currentIndex(), cbO13->currentIndex(),
                             cbO13->isEnabled());
}

void LegalPersonsHeader::O1_Affichage() {
    const QString file = currentPageFile();
    // Without a callback, the page name is computed but shown nowhere.
    if (m_showPage)
        m_showPage(file, communityPageUrl(m_contentBase, file));
}

void LegalPersonsHeader::chooseRow(const QStringList &texts) {
    chooseInTurn({cbO11, cbO12, cbO13}, texts);
}

QList<QWidget *> LegalPersonsHeader::focusOrder() const {
    return {cbO11, cbO12, cbO13};
}

} // namespace orvanel
