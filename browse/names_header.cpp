/*
 * Builds and drives the names header: region, register and name lists, two count labels, and
 * previous and next page buttons. A region choice refills the register list and m_Code1GIS, which
 * holds the register codes. A register choice then refills the names and sets the directory
 * m_kodQVL. m_decompQV is the page of names on show; the name list and the two buttons change it,
 * and N1_Affichage passes the URL of that directory and page to the Navigate callback. The region
 * and register handlers do nothing until takeFirstState has stored the index.
 */
#include "browse/names_header.h"

#include "browse/first_state.h"
#include "browse/names_rules.h"
#include "browse/view_texts.h"
#include "ui/drop_down.h"
#include "ui/field_rows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace orvanel {

namespace {

const FieldRow kRows[] = {
    {"xlbN01",
     texts::kRegion,
     "cbN11",
     {10, 27, 97, 18},
     {110, 25, 380, 22},
     20,
     Anchors::TopLeftRight},
    {"xlbN02",
     texts::kRegister,
     "cbN12",
     {10, 57, 97, 18},
     {110, 55, 380, 22},
     20,
     Anchors::TopLeftRight},
    {"xlbN03",
     texts::kName,
     "cbN13",
     {10, 87, 97, 18},
     {110, 85, 380, 22},
     30,
     Anchors::TopLeftRight},
};

} // namespace

// m_kodQVL starts on the all-names directory, so currentPageUrl can build a URL before any choice.
NamesHeader::NamesHeader(const QString &contentBase, Navigate navigateRegisterPane, QWidget *parent)
    : PicturePanel(QStringLiteral("pnDHnoms"), QStringLiteral("im03"), QColor(0, 128, 192), parent),
      m_contentBase(contentBase), m_navigate(std::move(navigateRegisterPane)),
      m_kodQVL(allNamesDirectory()) {
    auto *anchors = new Anchors(this, QSize(695, 115));
    anchors->place(makeOverlayLabel(QStringLiteral("xlbNtitre"),
                                    QString::fromUtf16(texts::kNamesTitle), this, Qt::white, 10,
                                    true),
                   QRect(10, 4, 350, 17));
    const QList<QComboBox *> combos = addFieldRows(this, anchors, kRows);
    cbN11 = combos[0];
    cbN12 = combos[1];
    cbN13 = combos[2];
    xlbN04 =
        makeOverlayLabel(QStringLiteral("xlbN04"), QString::fromUtf16(texts::kRegisterCountCaption),
                         this, Qt::white, 10, false);
    anchors->place(xlbN04, QRect(501, 57, 180, 18), Anchors::TopRight);
    xlbN05 =
        makeOverlayLabel(QStringLiteral("xlbN05"), QString::fromUtf16(texts::kNameCountCaption),
                         this, Qt::white, 10, false);
    anchors->place(xlbN05, QRect(501, 87, 180, 18), Anchors::TopRight);
    btNPrec = makeGlyphButton(QStringLiteral("btNPrec"), true, this);
    anchors->place(btNPrec, QRect(631, 4, 26, 26), Anchors::TopRight);
    btNSuiv = makeGlyphButton(QStringLiteral("btNSuiv"), false, this);
    anchors->place(btNSuiv, QRect(661, 4, 26, 26), Anchors::TopRight);

    // Only the user's changes run the handlers (activated, clicked).
    connect(cbN11, &QComboBox::activated, this, &NamesHeader::cbN11change);
    connect(cbN12, &QComboBox::activated, this, &NamesHeader::cbN12change);
    connect(cbN13, &QComboBox::activated, this, &NamesHeader::cbN13change);
    connect(btNPrec, &QAbstractButton::clicked, this, &NamesHeader::Z1_btPrec);
    connect(btNSuiv, &QAbstractButton::clicked, this, &NamesHeader::Z1_btSuiv);
}

void NamesHeader::takeFirstState(const IndexData &data) {
    m_index = &data;
    applyListFill(cbN11, regionListFirstState(data));
    // The region handler is called directly because activated fires only on user choices. With
    // entry 0 selected, it takes the all-regions path: it fills registers and names and shows the
    // first page.
    cbN11change();
}

void NamesHeader::selectFirstName() {
    cbN13->setCurrentIndex(0);
}

QString NamesHeader::currentPageUrl() const {
    return namesPageUrl(m_contentBase, m_kodQVL, m_decompQV);
}

void NamesHeader::N1_Affichage() {
    if (m_navigate)
        m_navigate(currentPageUrl());
}

void NamesHeader::showNames(const QStringList &names) {
    setDropDownEntries(cbN13, names);
    showCount(xlbN05, cbN13, texts::nameCountText(names.size()));
}

void NamesHeader::cbN11change() {
    const int k = cbN11->currentIndex();
    // Typed text that selects no region names no region, and nothing is
    // loaded yet: nothing to do.
    if (!m_index || k < 0 || (k > 0 && k - 1 >= m_index->tsRN1.size()))
        return;

    QStringList tsRN2{QString::fromUtf16(texts::kAllRegisters)};
    // Cleared here because registersOfRegion fills it next to tsRN2; cbN12change reads code j - 1
    // for register entry j.
    m_Code1GIS.clear();
    // A new region restarts at page 1, so there is no previous page.
    m_decompQV = 1;
    btNPrec->setEnabled(false);

    if (k == 0) {
        registersOfRegion(m_index->ChargeN02, nullptr, tsRN2, m_Code1GIS);
        setDropDownEntries(cbN12, tsRN2);
        // The count leaves out the all-registers entry.
        showCount(xlbN04, cbN12, texts::registerCountText(tsRN2.size() - 1));
        cbN12->setCurrentIndex(0);
        // The all-regions case shows every name without going through cbN12change.
        showNames(m_index->tsN4.toStringList());
        m_kodQVL = allNamesDirectory();
        N1_Affichage();
        return;
    }

    const QString regionCode = m_index->tsRN1[k - 1];
    registersOfRegion(m_index->ChargeN02, &regionCode, tsRN2, m_Code1GIS);
    showCount(xlbN04, cbN12, texts::registerCountText(tsRN2.size() - 1));
    setDropDownEntries(cbN12, tsRN2);
    cbN12->setCurrentIndex(0);
    // For one region, the register handler fills the names and shows the page, starting from the
    // all-registers entry just selected.
    cbN12change();
}

void NamesHeader::cbN12change() {
    const int j = cbN12->currentIndex();
    // Typed text that selects no register: nothing to do.
    if (!m_index || j < 0 || (j > 0 && j - 1 >= m_Code1GIS.size()))
        return;

    m_decompQV = 1;
    btNPrec->setEnabled(false);

    QStringList tsRN3;
    if (j == 0) {
        showCount(xlbN04, cbN12, texts::registerCountText(cbN12->count() - 1));
        tsRN3 = namesOfRegisters(m_index->tsN2, m_index->tsN4, m_Code1GIS);
        const int k = cbN11->currentIndex();
        // For all registers of one region, the directory is that region's, with k as its entry in
        // the region list; for all regions it is the all-names directory.
        m_kodQVL = k == 0 ? allNamesDirectory() : regionDirectory(k);
    } else {
        const QString code = m_Code1GIS[j - 1];
        tsRN3 = namesOfRegister(m_index->tsN2, m_index->tsN4, code);
        showCount(xlbN04, cbN12, texts::oneRegisterText());
        m_kodQVL = registerDirectory(code);
    }

    showNames(tsRN3);
    N1_Affichage();
    // setCurrentIndex does not emit activated, so cbN13change does not run; page 1 is already
    // shown.
    cbN13->setCurrentIndex(0);
}

void NamesHeader::cbN13change() {
    // Typed text that names no entry never gets here (commitTypedText).
    if (cbN13->currentIndex() < 0)
        return;
    try {
        // The page follows from the chosen name's position. The buttons are then set to match:
        // previous is off on page 1, and nextPageEnabled decides next from the name count.
        m_decompQV = pageOfNameIndex(cbN13->currentIndex());
        N1_Affichage();
        btNSuiv->setEnabled(nextPageEnabled(m_decompQV, cbN13->count()));
        btNPrec->setEnabled(m_decompQV != 1);
    } catch (...) {
        // A failed page change leaves the view as it stood.
    }
}

void NamesHeader::Z1_btPrec() {
    try {
        // qMax keeps the page at 1 or above.
        m_decompQV = qMax(1, m_decompQV - 1);
        btNSuiv->setEnabled(true);
        btNPrec->setEnabled(m_decompQV != 1);
        N1_Affichage();
        // Selecting the page's first name moves the list along with the page, and being a
        // programmatic change it runs no handler. Example: page 3 selects name 2 × kNamesPerPage.
        cbN13->setCurrentIndex((m_decompQV - 1) * kNamesPerPage);
    } catch (...) {
    }
}

void NamesHeader::Z1_btSuiv() {
    try {
        ++m_decompQV;
        btNPrec->setEnabled(true);
        btNSuiv->setEnabled(nextPageEnabled(m_decompQV, cbN13->count()));
        N1_Affichage();
        cbN13->setCurrentIndex((m_decompQV - 1) * kNamesPerPage);
    } catch (...) {
    }
}

void NamesHeader::chooseName(const NameChoice &choice) {
    // Register entry 0 is where the region choice leaves the list.
    chooseInTurn({cbN11, cbN12, cbN13},
                 QList<int>{choice.region, choice.registerEntry > 0 ? choice.registerEntry : -1,
                            choice.name});
}

QList<QWidget *> NamesHeader::focusOrder() const {
    return {cbN11, cbN12, cbN13, btNPrec, btNSuiv};
}

void NamesHeader::pressPageButton(bool next) {
    QAbstractButton *button = next ? btNSuiv : btNPrec;
    // Only an enabled, visible button is pressed; click() emits clicked, so the page handler runs
    // as it would for a user click.
    if (button->isEnabled() && button->isVisible())
        button->click();
}

} // namespace orvanel
