#pragma once
#include <QDialog>
#include <QList>
#include <QString>

namespace orvanel {

// One line of the keys' list: the keys as a French keyboard names them and
// what they do.
struct KeyHelp {
    QString keys;
    QString action;
};

// Every key of the main window, in the order the list shows them.
QList<KeyHelp> windowKeys();

// The keys' list (F1): a table of keys and actions over the window, closed
// by Escape, Enter or its button.
class ShortcutsHelp : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutsHelp(QWidget *parent = nullptr);
};

} // namespace orvanel
