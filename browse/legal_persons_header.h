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

    LegalPersonsHeader(const QString &contentBase, ShowPage showPage, QWidget *parent = nullptr);

    // The lists and the rubric count as the load leaves them. The index is
    // kept for the handlers: it must outlive the header.
    void takeFirstState(const IndexData &data);

    // The rubric count, as a community chosen elsewhere gives it.
    void showRubricCount(const QString &caption);

    void cbO11change();
    void cbO12change();
    void cbO13change();

    // A row of the index chosen level by level, as the user does by hand:
    // each text in its list, top to bottom, each choice running its handler;
    // it stops at a level whose list does not offer the text.
    void chooseRow(const QStringList &texts);

    // Its controls in reading order (top to bottom, left to right): Tab
    // follows it.
    QList<QWidget *> focusOrder() const;
    void O1_Affichage();

    // The file name O1_Affichage would show for the current selections.
    QString currentPageFile() const;

private:
    QComboBox *cbO11 = nullptr; // community
    QComboBox *cbO12 = nullptr; // rubric
    QComboBox *cbO13 = nullptr; // towns
    QLabel *xlbO04 = nullptr;   // rubric count

    const IndexData *m_index = nullptr; // from the load's last step
    QString m_contentBase;
    ShowPage m_showPage;
};

} // namespace orvanel
