#pragma once
#include "index/index_data.h"
#include "ui/widgets.h"

#include <QString>

#include <functional>

class QComboBox;
class QLabel;

namespace orvanel {

// The legal-persons header of the selection screen (pnDHcommu): the
// community, rubric and towns cascade and the community page shown in the
// register pane.
class LegalPersonsHeader : public PicturePanel {
    Q_OBJECT
public:
    // Shows a view page in the register pane and keeps its file name (CLhtml,
    // shared with the classes view).
    using ShowPage = std::function<void(const QString &fileName, const QString &url)>;

    LegalPersonsHeader(const IndexData &index, const QString &contentBase, ShowPage showPage,
                       QWidget *parent = nullptr);

    // The lists and the rubric count as the load leaves them.
    void takeFirstState(const IndexData &data);

    void cbO11change();
    void cbO12change();
    void cbO13change();
    void O1_Affichage();

    // The file name O1_Affichage would show for the current selections.
    QString currentPageFile() const;

    QComboBox *cbO11 = nullptr; // community
    QComboBox *cbO12 = nullptr; // rubric
    QComboBox *cbO13 = nullptr; // towns
    QLabel *xlbO04 = nullptr;   // rubric count

private:
    void clearTowns();

    const IndexData &m_index;
    QString m_contentBase;
    ShowPage m_showPage;
};

} // namespace orvanel
