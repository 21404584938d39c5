/*
 * Runs the names header's cascade of region, register and name lists over widgets it is handed,
 * and pages the register pane through the names pages. A region choice refills the register list
 * and its code list m_Code1GIS. A register choice refills the names list and sets the page
 * directory m_kodQVL, and a name choice or page button sets the page m_decompQV. Each ends by
 * sending the register pane to the URL those two values give, once connectHandlers has tied the
 * widgets to the handlers.
 */
#include "browse/names_view.h"

#include "browse/combo_entries.h"
#include "browse/names_rules.h"
#include "index/texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace orvanel {

namespace {
QString registerCountText(qsizetype count) {
    return QString::number(count) + QStringLiteral(" registre(s)");
}
QString nameCountText(qsizetype count) {
    return QString::number(count) + QStringLiteral(" noms");
}
} // namespace

NamesView::NamesView(const NamesWidgets &widgets, const IndexData &index,
                     const QString &contentBase, Navigate navigateRegisterPane, QObject *parent)
    : QObject(parent), m_w(widgets), m_index(index), m_contentBase(contentBase),
      m_navigate(std::move(navigateRegisterPane)), m_kodQVL(allNamesDirectory()) {}

void NamesView::connectHandlers() {
    // activated is emitted only for the user's choices, so a handler that changes another list
    // from code must call that list's handler itself, as cbN11change does.
    connect(m_w.cbN11, &QComboBox::activated, this, &NamesView::cbN11change);
    connect(m_w.cbN12, &QComboBox::activated, this, &NamesView::cbN12change);
    connect(m_w.cbN13, &QComboBox::activated, this, &NamesView::cbN13change);
    connect(m_w.btNPrec, &QAbstractButton::clicked, this, &NamesView::Z1_btPrec);
    connect(m_w.btNSuiv, &QAbstractButton::clicked, this, &NamesView::Z1_btSuiv);
}

QString NamesView::currentPageUrl() const {
    return namesPageUrl(m_contentBase, m_kodQVL, m_decompQV);
}

void NamesView::N1_Affichage() {
    // Without a navigate callback the state still changes, but no page is shown.
    if (m_navigate)
        m_navigate(currentPageUrl());
}

void NamesView::showNames(const QStringList &names) {
    setDropDownEntries(m_w.cbN13, names);
    m_w.xlbN05->setText(nameCountText(names.size()));
}

void NamesView::cbN11change() {
    const int k = m_w.cbN11->currentIndex();
    // Typed text that selects no region names no region: nothing to do.
    if (k < 0 || (k > 0 && k - 1 >= m_index.tsRN1.size()))
        return;

    // Entry 0 of the register list is the all-registers label, so register label j matches
    // m_Code1GIS[j-1]; the count leaves that label out.
    QStringList tsRN2{QString::fromUtf16(texts::kAllRegisters)};
    m_Code1GIS.clear();
    m_decompQV = 1;
    m_w.btNPrec->setEnabled(false);

    // Every region: the names list is all of tsN4 in index order, not filtered by register code,
    // and the page comes straight from the all-names directory.
    if (k == 0) {
        registersOfRegion(m_index.ChargeN02, nullptr, tsRN2, m_Code1GIS);
        setDropDownEntries(m_w.cbN12, tsRN2);
        m_w.xlbN04->setText(registerCountText(tsRN2.size() - 1));
        m_w.cbN12->setCurrentIndex(0);
        showNames(m_index.tsN4);
        m_kodQVL = allNamesDirectory();
        N1_Affichage();
        return;
    }

    const QString regionCode = m_index.tsRN1[k - 1];
    registersOfRegion(m_index.ChargeN02, &regionCode, tsRN2, m_Code1GIS);
    m_w.xlbN04->setText(registerCountText(tsRN2.size() - 1));
    setDropDownEntries(m_w.cbN12, tsRN2);
    m_w.cbN12->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the register handler is run here to fill the
    // names and show the region's first page.
    cbN12change();
}

void NamesView::cbN12change() {
    const int j = m_w.cbN12->currentIndex();
    // Typed text that selects no register: nothing to do.
    if (j < 0 || (j > 0 && j - 1 >= m_Code1GIS.size()))
        return;

    m_decompQV = 1;
    m_w.btNPrec->setEnabled(false);

    QStringList tsRN3;
    // Entry 0 takes every code of the register list with letter case ignored. The directory is the
    // all-names one when the region entry is 0, and otherwise the region's, numbered by its list
    // entry.
    if (j == 0) {
        m_w.xlbN04->setText(registerCountText(m_w.cbN12->count() - 1));
        tsRN3 = namesOfRegisters(m_index.tsN2, m_index.tsN4, m_Code1GIS);
        const int k = m_w.cbN11->currentIndex();
        m_kodQVL = k == 0 ? allNamesDirectory() : regionDirectory(k);
    } else {
        // One register: its names match its code exactly, and its own directory holds the pages.
        const QString code = m_Code1GIS[j - 1];
        tsRN3 = namesOfRegister(m_index.tsN2, m_index.tsN4, code);
        m_w.xlbN04->setText(QStringLiteral("1 registre"));
        m_kodQVL = registerDirectory(code);
    }

    showNames(tsRN3);
    // Page 1 is shown before the first name is selected, and that selection does not run
    // cbN13change.
    N1_Affichage();
    m_w.cbN13->setCurrentIndex(0);
}

void NamesView::cbN13change() {
    try {
        // Name index 45 gives page 2, and with 100 names the next button stays enabled, since 2 *
        // 30 + 29 = 89 < 100.
        m_decompQV = pageOfNameIndex(m_w.cbN13->currentIndex());
        N1_Affichage();
        m_w.btNSuiv->setEnabled(nextPageEnabled(m_decompQV, m_w.cbN13->count()));
        m_w.btNPrec->setEnabled(m_decompQV != 1);
    } catch (...) {
        // A failed page change leaves the view as it stood.
    }
}

void NamesView::Z1_btPrec() {
    try {
        // Never goes below page 1.
        m_decompQV = qMax(1, m_decompQV - 1);
        // The page just left follows this one in full, so next can be pressed again.
        m_w.btNSuiv->setEnabled(true);
        m_w.btNPrec->setEnabled(m_decompQV != 1);
        N1_Affichage();
        // Selects the first name of the new page: page 3 selects index 60.
        m_w.cbN13->setCurrentIndex((m_decompQV - 1) * kNamesPerPage);
    } catch (...) {
    }
}

void NamesView::Z1_btSuiv() {
    try {
        ++m_decompQV;
        // A page reached by stepping forward always has a page before it.
        m_w.btNPrec->setEnabled(true);
        m_w.btNSuiv->setEnabled(nextPageEnabled(m_decompQV, m_w.cbN13->count()));
        N1_Affichage();
        m_w.cbN13->setCurrentIndex((m_decompQV - 1) * kNamesPerPage);
    } catch (...) {
    }
}

} // namespace orvanel
