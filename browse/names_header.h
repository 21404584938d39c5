#pragma once
#include "browse/names_rules.h"
#include "index/index_data.h"
#include "ui/widgets.h"

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLabel;

namespace orvanel {

// The names header of the selection screen (pnDHnoms): the region, register
// and name cascade and the paging of the register pages shown in the
// register pane.
class NamesHeader : public PicturePanel {
    Q_OBJECT
    Q_PROPERTY(int decompQV READ decompQV)
    Q_PROPERTY(QString kodQVL READ kodQVL)
public:
    using Navigate = std::function<void(const QString &url)>;

    NamesHeader(const QString &contentBase, Navigate navigateRegisterPane,
                QWidget *parent = nullptr);

    // The load's last step: region lists from the index, then the first
    // register page. The index is kept for the handlers: it must outlive
    // the header.
    void takeFirstState(const IndexData &data);

    // The first entry of the names list, chosen from code (no page asked).
    void selectFirstName();

    void N1_Affichage();
    void cbN11change();
    void cbN12change();
    void cbN13change();

    // A name chosen as the user does by hand: its region, its register, then
    // the name, each choice running its handler (positions from
    // nameChoiceOf).
    void chooseName(const NameChoice &choice);

    // Its controls in reading order (top to bottom, left to right): Tab
    // follows it.
    QList<QWidget *> focusOrder() const;
    // The previous or next page button pressed, when it can be.
    void pressPageButton(bool next);
    void Z1_btPrec();
    void Z1_btSuiv();

    int decompQV() const { return m_decompQV; }
    const QString &kodQVL() const { return m_kodQVL; }
    const QStringList &Code1GIS() const { return m_Code1GIS; }
    QString currentPageUrl() const;

private:
    QComboBox *cbN11 = nullptr; // regions
    QComboBox *cbN12 = nullptr; // registers of the region
    QComboBox *cbN13 = nullptr; // names of the registers
    QLabel *xlbN04 = nullptr;   // register count
    QLabel *xlbN05 = nullptr;   // name count
    QAbstractButton *btNPrec = nullptr;
    QAbstractButton *btNSuiv = nullptr;

    void showNames(const QStringList &names);

    const IndexData *m_index = nullptr; // from the load's last step
    QString m_contentBase;
    Navigate m_navigate;

    int m_decompQV = 1;
    QString m_kodQVL;
    QStringList m_Code1GIS; // code of register entry j is at j-1
};

} // namespace orvanel
