#pragma once
#include "browse/names_rules.h"
#include "browse/plate_filter.h"
#include "index/index_data.h"
#include "index/plate_rows.h"
#include "ui/widgets.h"

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QComboBox;

// The three pages of the plate screen's filter band. Each owns its view's
// plate rows, takes them and its lists' first state from the load, and has
// the grid show its plates through the injected ShowPlates.
namespace orvanel {

// What the names filter asks of the plate screen besides showing plates.
struct NamesPlateHooks {
    std::function<int()> pageSize;       // S of the last names build (nCol x nLig)
    std::function<void(int)> showPlate;  // ImageEtMemoN; throws when it cannot
    QAbstractButton *previous = nullptr; // bt2Prec
    QAbstractButton *next = nullptr;     // bt2Suiv
};

// tsh2N: region, register and name of the names plates.
class NamesPlateFilter : public PicturePanel {
    Q_OBJECT
    Q_PROPERTY(int decompNoms READ decompNoms)
public:
    explicit NamesPlateFilter(ShowPlates showPlates, QWidget *parent = nullptr);
    // Keeps the index (which outlives the filter) for the handlers.
    void takeFirstState(const IndexData &data);
    // The page buttons are bound to ZN2_btPrec / ZN2_btSuiv here.
    void bindPlateScreen(const NamesPlateHooks &hooks);

    // "Toutes les régions" chosen from code, as when the plate screen opens
    // (the handler is not run).
    void startOver();

    // Region, register and name chosen; previous and next page. The region
    // and register handlers throw std::runtime_error (French text) when no
    // entry is selected; the name pick and the page buttons end silently.
    void cbN21change();
    void cbN22change();
    void cbN23change();

    // A name chosen as the user does by hand: its region, its register, then
    // the name, each choice running its handler (positions from
    // nameChoiceOf).
    void chooseName(const NameChoice &choice);

    // Its controls in reading order (top to bottom, left to right): Tab
    // follows it.
    QList<QWidget *> focusOrder() const;
    void ZN2_btPrec();
    void ZN2_btSuiv();

    PlateRows tsXN;       // tsXNimag, tsXNnoms, tsXNhint
    QStringList Code2GIS; // register codes of cbN22's entries 1, 2, ...
    int decompNoms() const { return m_decompNoms; }

signals:
    // A region or register handler run by the user failed: the text to report.
    void failed(const QString &message);

private:
    QComboBox *cbN21 = nullptr; // regions
    QComboBox *cbN22 = nullptr; // registers of the region
    QComboBox *cbN23 = nullptr; // names of the plates, in grid order

    void showPlates();
    void guarded(void (NamesPlateFilter::*handler)());

    ShowPlates m_showPlates;
    NamesPlateHooks m_hooks;
    const IndexData *m_index = nullptr; // from the load's last step
    int m_decompNoms = 1;               // page of the names grid, from 1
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

    // A row of the index chosen level by level, as the user does by hand:
    // each text in its list, top to bottom, each choice running its handler;
    // it stops at a level whose list does not offer the text.
    void chooseRow(const QStringList &texts);

    // Its controls in reading order (top to bottom, left to right): Tab
    // follows it.
    QList<QWidget *> focusOrder() const;

    const QString &larub() const { return m_larub; }
    int rnag() const { return m_rnag; }

    PlateRows tsXL; // tsXLimag, tsXLnoms, tsXLhint

private:
    QComboBox *cbL21 = nullptr, *cbL22 = nullptr, *cbL23 = nullptr;
    QComboBox *cbL24 = nullptr, *cbL25 = nullptr, *cbL26 = nullptr;

    void levelChanged(int k);
    void showPathPlates();

    ShowPlates m_showPlates;
    const IndexData *m_index = nullptr; // from the load's last step
    QString m_larub;
    int m_rnag = 0;
};

// tsh2O: community, rubric and towns of the legal-persons plates.
class LegalPersonsPlateFilter : public PicturePanel {
    Q_OBJECT
    Q_PROPERTY(QString larub READ larub)
    Q_PROPERTY(int rnag READ rnag)
public:
    // Rewrites the selection screen's rubric count (xlbO04).
    using ShowRubricCount = std::function<void(const QString &caption)>;

    explicit LegalPersonsPlateFilter(ShowPlates showPlates, QWidget *parent = nullptr);
    // Keeps the index (its owner outlives the filter) and takes the lists and
    // plate rows the load leaves.
    void takeFirstState(const IndexData &data);
    void setShowRubricCount(ShowRubricCount showRubricCount);

    void cbO21change();
    void cbO22change();
    void cbO23change();

    // A row of the index chosen level by level, as the user does by hand:
    // each text in its list, top to bottom, each choice running its handler;
    // it stops at a level whose list does not offer the text.
    void chooseRow(const QStringList &texts);

    // Its controls in reading order (top to bottom, left to right): Tab
    // follows it.
    QList<QWidget *> focusOrder() const;

    const QString &larub() const { return m_larub; }
    int rnag() const { return m_rnag; }

    PlateRows tsXO; // tsXOimag, tsXOnoms, tsXOhint

private:
    QComboBox *cbO21 = nullptr; // community
    QComboBox *cbO22 = nullptr; // rubric
    QComboBox *cbO23 = nullptr; // towns, disabled at first

    // Finds the line of larub, collects its plates, has the grid show them.
    void showPlatesOfKey();

    ShowPlates m_showPlates;
    ShowRubricCount m_showRubricCount;
    const IndexData *m_index = nullptr;
    QString m_larub;
    int m_rnag = 0;
};

} // namespace orvanel
