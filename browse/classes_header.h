#pragma once
#include "browse/classes_rules.h"
#include "index/index_data.h"
#include "ui/widgets.h"

#include <QString>

#include <functional>

class QComboBox;
class QLabel;

namespace orvanel {

// The classes header of the selection screen (pnDHclasse): class, subclass,
// champ and the three sort keys, and the class page of the chosen path in
// the register pane.
class ClassesHeader : public PicturePanel {
    Q_OBJECT
public:
    // Shows a page in the register pane: its file name (CLhtml) and its URL.
    using ShowPage = std::function<void(const QString &fileName, const QString &url)>;

    explicit ClassesHeader(const QString &contentBase = QString(), ShowPage showPage = ShowPage(),
                           QWidget *parent = nullptr);

    // The lists as the load leaves them, and the rows the handlers walk.
    // Asks for no page: the first one comes with "Classements" or a change.
    void takeFirstState(const IndexData &data);

    void cbL11change();
    void cbL12change();
    void cbL13change();
    void cbL14change();
    void cbL15change();
    void cbL16change();

    // A row of the index chosen level by level, as the user does by hand:
    // each text in its list, top to bottom, each choice running its handler;
    // it stops at a level whose list does not offer the text.
    void chooseRow(const QStringList &texts);

    // Its controls in reading order (top to bottom, left to right): Tab
    // follows it.
    QList<QWidget *> focusOrder() const;
    // The class page of the six selections, in the register pane.
    void L1_Affichage();

private:
    QComboBox *cbL11 = nullptr; // class
    QComboBox *cbL12 = nullptr; // subclass
    QComboBox *cbL13 = nullptr; // champ
    QComboBox *cbL14 = nullptr; // sort key 1
    QComboBox *cbL15 = nullptr; // sort key 2
    QComboBox *cbL16 = nullptr; // sort key 3
    QLabel *xlbL04 = nullptr;   // subclass count

    void levelChanged(int k);
    std::array<QComboBox *, kClassLevels> lists() const;

    QString m_contentBase;
    ShowPage m_showPage;
    const IndexData *m_index = nullptr; // from the load's last step
};

} // namespace orvanel
