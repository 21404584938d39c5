#pragma once
#include <QList>
#include <QString>

class QTableWidget;
class QWidget;

namespace orvanel {

// One line of a keys' list: the keys as a French keyboard names them and
// what they do.
struct KeyLine {
    QString keys;
    QString action;
};

// A read-only table of the lines, "Touches" and "Action", the keys in bold,
// one line a row and no wrapping. Its selection, focus and sizes are the
// caller's.
QTableWidget *makeKeysTable(const QList<KeyLine> &lines, QWidget *parent);

} // namespace orvanel
