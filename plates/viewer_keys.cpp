/*
 * Keeps the one table of viewer commands and derives everything else from it: tooltips, lookup by
 * command, the lines of the shortcut list and the dialog that shows them. viewerCommands builds
 * the table once, and viewerCommand and viewerKeyLines only read it. ViewerKeysHelp fills its
 * table from viewerKeyLines and sizes its window from the resulting rows, so a row added to the
 * table reaches the buttons, the tooltips and the help window alike.
 */
#include "plates/viewer_keys.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvanel {

QString ViewerCommandText::tip() const {
    // A command without keys shows its action alone. Otherwise the tip reads like "Zoom avant
    // (Ctrl + +)".
    return keys.isEmpty() ? action : action + QStringLiteral(" (") + keys + u')';
}

const std::vector<ViewerCommandText> &viewerCommands() {
    using C = ViewerCommand;
    // A function-local static, so it is built on the first call and initialised once even under
    // concurrent calls. Each row gives, in order: the command, its button's object name, caption,
    // action and keys. The row order is the order of the shortcut list.
    static const std::vector<ViewerCommandText> commands{
        {C::Previous, "btnPlatePrevious", QStringLiteral("◀ Précédente"),
         QStringLiteral("Planche précédente"), QStringLiteral("Pg préc.")},
        {C::Next, "btnPlateNext", QStringLiteral("Suivante ▶"), QStringLiteral("Planche suivante"),
         QStringLiteral("Pg suiv.")},
        {C::ZoomOut, "btnZoomOut", QStringLiteral("−"), QStringLiteral("Zoom arrière"),
         QStringLiteral("Ctrl + -")},
        {C::ZoomIn, "btnZoomIn", QStringLiteral("+"), QStringLiteral("Zoom avant"),
         QStringLiteral("Ctrl + +")},
        {C::Fit, "btnFit", QStringLiteral("Ajuster"),
         QStringLiteral("Ajuster la planche à la fenêtre"), QStringLiteral("0")},
        {C::ActualSize, "btnActualSize", QStringLiteral("1:1"), QStringLiteral("Taille réelle"),
         QStringLiteral("1")},
        {C::TurnLeft, "btnTurnLeft", QStringLiteral("⟲"),
         QStringLiteral("Tourner d'un quart de tour à gauche"), QStringLiteral("Maj+R")},
        {C::TurnRight, "btnTurnRight", QStringLiteral("⟳"),
         QStringLiteral("Tourner d'un quart de tour à droite"), QStringLiteral("R")},
        {C::BrightnessDown, "btnBrightnessDown", QStringLiteral("−"),
         QStringLiteral("Luminosité : moins"), QStringLiteral("Maj+L")},
        {C::BrightnessUp, "btnBrightnessUp", QStringLiteral("+"),
         QStringLiteral("Luminosité : plus"), QStringLiteral("L")},
        {C::ContrastDown, "btnContrastDown", QStringLiteral("−"),
         QStringLiteral("Contraste : moins"), QStringLiteral("Maj+C")},
        {C::ContrastUp, "btnContrastUp", QStringLiteral("+"), QStringLiteral("Contraste : plus"),
         QStringLiteral("C")},
        {C::Invert, "btnInvert", QStringLiteral("Inverser"),
         QStringLiteral("Inverser les teintes (encre claire sur fond sombre)"),
         QStringLiteral("I")},
        {C::ResetInk, "btnResetInk", QStringLiteral("Rétablir"),
         QStringLiteral("Rétablir la luminosité, le contraste et les teintes"),
         QStringLiteral("Retour arrière")},
        {C::Compare, "btnCompare", QStringLiteral("Comparer"),
         QStringLiteral("Comparer : la planche reste à gauche, la suite défile à droite"),
         QStringLiteral("D")},
        {C::Synchronise, "btnSynchronise", QStringLiteral("Synchroniser"),
         QStringLiteral("Synchroniser le zoom et le déplacement des deux volets"),
         QStringLiteral("S")},
        {C::CopyReference, "btnCopyReference", QStringLiteral("Copier la référence"),
         QStringLiteral("Copier la référence de la planche, pour la citer"),
         QStringLiteral("Ctrl+Maj+C")},
        {C::CopyImage, "btnCopyImage", QStringLiteral("Copier l'image"),
         QStringLiteral("Copier l'image en pleine taille"), QStringLiteral("Ctrl+C")},
        {C::Save, "btnSavePlate", QStringLiteral("Enregistrer la planche…"),
         QStringLiteral("Enregistrer la planche telle que le serveur l'envoie (JPEG)"),
         QStringLiteral("Ctrl+S")},
        {C::Print, "btnPrintPlate", QStringLiteral("Imprimer…"),
         QStringLiteral("Imprimer la planche avec sa référence"), QStringLiteral("Ctrl+P")},
        {C::ExportPdf, "btnExportPdf", QStringLiteral("Exporter en PDF…"),
         QStringLiteral("Exporter la planche et sa référence en PDF"), QStringLiteral("Ctrl+E")},
        {C::Keys, "btnViewerKeys", QStringLiteral("?"),
         QStringLiteral("Afficher ou masquer la liste des raccourcis"), QStringLiteral("F1 ou ?")},
        {C::Close, "btnCloseViewer", QStringLiteral("Fermer"),
         QStringLiteral("Fermer la visionneuse"), QStringLiteral("Échap")},
    };
    return commands;
}

const ViewerCommandText &viewerCommand(ViewerCommand command) {
    const auto &all = viewerCommands();
    // The dereference relies on every ViewerCommand having a row; each of the 23 enumerators has
    // exactly one below, so find_if always lands on an entry.
    return *std::find_if(all.begin(), all.end(),
                         [command](const ViewerCommandText &c) { return c.command == command; });
}

QList<KeyLine> viewerKeyLines() {
    QList<KeyLine> lines;
    for (const ViewerCommandText &c : viewerCommands()) {
        // Keys without a button are slotted in after a related command: Home/End after Next, wheel
        // and arrows after ActualSize, Tab after Synchronise. That gives 23 + 4 = 27 lines.
        lines.push_back({c.keys, c.action});
        if (c.command == ViewerCommand::Next)
            lines.push_back(
                {QStringLiteral("Début / Fin"), QStringLiteral("Première / dernière planche")});
        if (c.command == ViewerCommand::ActualSize) {
            lines.push_back({QStringLiteral("Molette"), QStringLiteral("Zoom autour du pointeur")});
            lines.push_back({QStringLiteral("Flèches ou glisser"),
                             QStringLiteral("Déplacer la planche agrandie")});
        }
        if (c.command == ViewerCommand::Synchronise)
            lines.push_back({QStringLiteral("Tab ou clic"),
                             QStringLiteral("Choisir le volet sur lequel agissent les touches "
                                            "(comparaison)")});
    }
    return lines;
}

ViewerKeysHelp::ViewerKeysHelp(QWidget *viewer) : QDialog(viewer) {
    setObjectName(QStringLiteral("plateViewerKeys"));
    setWindowTitle(QStringLiteral("Raccourcis de la visionneuse"));
    QTableWidget *table = makeKeysTable(viewerKeyLines(), this);
    table->setObjectName(QStringLiteral("plateViewerKeyList"));
    table->setAccessibleName(windowTitle());
    // The table is display only: no selection, and with no focus it never keeps keystrokes for
    // itself.
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto *buttons = new QDialogButtonBox(this);
    // RejectRole makes the button, Escape and the window's close box all end in reject().
    QPushButton *close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnCloseKeys"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    // The window height is the header plus an 8 px margin, then every row, then 60 px for the
    // buttons and layout margins. Example: a 25 px header and 27 rows of 30 px give 25 + 8 + 810 =
    // 843, so the window is resized to 903 px high. The width is both columns plus 40, never below
    // 560.
    int height = table->horizontalHeader()->height() + 8;
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    const int width = table->columnWidth(0) + table->columnWidth(1) + 40;
    resize(std::max(width, 560), height + 60);
}

void ViewerKeysHelp::keyPressEvent(QKeyEvent *event) {
    // F1 and "?" close the list, the same keys that show it, so pressing one again toggles it
    // away.
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Question) {
        reject();
        return;
    }
    // Every other key is left to QDialog, which answers Escape with reject().
    QDialog::keyPressEvent(event);
}

} // namespace orvanel
