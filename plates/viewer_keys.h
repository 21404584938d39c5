#pragma once
// The plate viewer's commands: each a button (caption, French tooltip) and
// its keys, listed in one table that the buttons and the shortcuts list
// (F1 or "?") both read.
#include "ui/keys_table.h"

#include <QDialog>
#include <QString>

#include <vector>

namespace orvanel {

enum class ViewerCommand {
    Previous,
    Next,
    ZoomOut,
    ZoomIn,
    Fit,
    ActualSize,
    TurnLeft,
    TurnRight,
    BrightnessDown,
    BrightnessUp,
    ContrastDown,
    ContrastUp,
    Invert,
    ResetInk,
    Compare,
    Synchronise,
    CopyReference,
    CopyImage,
    Save,
    Print,
    ExportPdf,
    Keys,
    Close,
};

struct ViewerCommandText {
    ViewerCommand command;
    const char *objectName; // of its button
    QString caption;        // on its button
    QString action;         // what it does, in French
    QString keys;           // its keys as the list shows them
    // "action (keys)": the button's tooltip and accessible name.
    QString tip() const;
};

// Every command, in the order of the list.
const std::vector<ViewerCommandText> &viewerCommands();
const ViewerCommandText &viewerCommand(ViewerCommand command);

// What the shortcuts list shows: every key of the viewer and what it does,
// the commands' and those that have no button (arrows, wheel, Tab, ...).
QList<KeyLine> viewerKeyLines();

// The list of keys, a small window of its own over the viewer.
class ViewerKeysHelp : public QDialog {
    Q_OBJECT
public:
    explicit ViewerKeysHelp(QWidget *viewer);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace orvanel
