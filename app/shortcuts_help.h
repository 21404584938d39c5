#pragma once
#include "ui/keys_table.h"

#include <QDialog>
#include <QList>

namespace orvanel {

// Every key of the main window, in the order the list shows them.
QList<KeyLine> windowKeys();

// The keys' list (F1): a table of keys and actions over the window, closed
// by Escape, Enter or its button.
class ShortcutsHelp : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutsHelp(QWidget *parent = nullptr);
};

} // namespace orvanel
