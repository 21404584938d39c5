#pragma once
#include "browse/plate_filter.h"
#include "index/index_data.h"
#include "index/plate_rows.h"
#include "ui/widgets.h"

#include <QString>
#include <QStringList>

#include <array>

class QComboBox;

// The three pages of the plate screen's filter band. Each owns its view's
// plate rows, takes them and its lists' first state from the load, and has
// the grid show its plates through the injected ShowPlates. The filter
// handlers (cbN21change, cbL21change, cbO21change ...) are still to come.
namespace orvanel {

// tsh2N: region, register and name of the names plates.
class NamesPlateFilter : public PicturePanel {
    Q_OBJECT
    Q_PROPERTY(int decompNoms READ decompNoms)
public:
    explicit NamesPlateFilter(ShowPlates showPlates, QWidget *parent = nullptr);
    void takeFirstState(const IndexData &data);

    QComboBox *cbN21 = nullptr; // regions
    QComboBox *cbN22 = nullptr; // registers of the region
    QComboBox *cbN23 = nullptr; // names of the plates, in grid order
    PlateRows tsXN;             // tsXNimag, tsXNnoms, tsXNhint
    int decompNoms() const { return m_decompNoms; }

private:
    ShowPlates m_showPlates;
    int m_decompNoms = 1; // page of the names grid, from 1
};

// tsh2L: class, subclass and the four lower levels of the classes plates.
// A change refills the lists below, names the aL1 line of the chosen path
// (larub, rnag) and shows the plates linked to it.
class ClassesPlateFilter : public PicturePanel {
    Q_OBJECT
    Q_PROPERTY(QString larub READ larub)
    Q_PROPERTY(int rnag READ rnag)
public:
    explicit ClassesPlateFilter(ShowPlates showPlates, QWidget *parent = nullptr);
    void takeFirstState(const IndexData &data);

    void cbL21change();
    void cbL22change();
    void cbL23change();
    void cbL24change();
    void cbL25change();
    void cbL26change();

    const QString &larub() const { return m_larub; }
    int rnag() const { return m_rnag; }

    QComboBox *cbL21 = nullptr, *cbL22 = nullptr, *cbL23 = nullptr;
    QComboBox *cbL24 = nullptr, *cbL25 = nullptr, *cbL26 = nullptr;
    PlateRows tsXL; // tsXLimag, tsXLnoms, tsXLhint

private:
    void levelChanged(int k);
    void showPathPlates();

    ShowPlates m_showPlates;
    // What the handlers read, shared with the load's lists.
    std::array<QStringList, 6> m_columns; // tsL1 ... tsL6
    QStringList m_TabL01, m_tsL7, m_tsL8, m_tsN3, m_tsN4, m_tsN5;
    QString m_larub;
    int m_rnag = 0;
};

// tsh2O: community, rubric and towns of the legal-persons plates.
class LegalPersonsPlateFilter : public PicturePanel {
    Q_OBJECT
public:
    explicit LegalPersonsPlateFilter(ShowPlates showPlates, QWidget *parent = nullptr);
    void takeFirstState(const IndexData &data);

    QComboBox *cbO21 = nullptr; // community
    QComboBox *cbO22 = nullptr; // rubric
    QComboBox *cbO23 = nullptr; // towns, disabled at first
    PlateRows tsXO;             // tsXOimag, tsXOnoms, tsXOhint

private:
    ShowPlates m_showPlates;
};

} // namespace orvanel
