/*
 * Builds the F1 keyboard-shortcuts dialog. windowKeys supplies key and action pairs, and
 * makeKeysTable turns them into a table. The constructor then sizes the table so the key column
 * fits its text and the action column takes the remaining width. The single button, relabelled
 * "Fermer", rejects the dialog, and focus starts on the table so it can be scrolled with the keys
 * at once.
 */
#include "app/shortcuts_help.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvanel {

// Pairs of displayed key text and action description; these are only texts for the table, and
// nothing in this function binds a key.
QList<KeyLine> windowKeys() {
    return {
        {QStringLiteral("F1"), QStringLiteral("Afficher cette liste des raccourcis")},
        {QStringLiteral("Ctrl+F"),
         QStringLiteral("Rechercher un nom, une communauté ou un classement")},
        {QStringLiteral("Alt+1"), QStringLiteral("Vue « Régions / Registres / Noms »")},
        {QStringLiteral("Alt+2"), QStringLiteral("Vue « Classements »")},
        {QStringLiteral("Alt+3"), QStringLiteral("Vue « Personnes morales »")},
        {QStringLiteral("F8"), QStringLiteral("« Affichage planche » ou « Retour »")},
        {QStringLiteral("Alt+Flèche gauche"),
         QStringLiteral("Page précédente du registre ou des planches")},
        {QStringLiteral("Alt+Flèche droite"),
         QStringLiteral("Page suivante du registre ou des planches")},
        {QStringLiteral("Ctrl+Tab, Ctrl+Maj+Tab"),
         QStringLiteral("Onglet suivant ou précédent : Base / noms, Armoriaux, Dictionnaire, "
                        "A propos")},
        {QStringLiteral("Tab, Maj+Tab"),
         QStringLiteral("Contrôle suivant ou précédent, dans l'ordre de lecture")},
        {QStringLiteral("Alt+Flèche bas"), QStringLiteral("Ouvrir la liste déroulante")},
        {QStringLiteral("Lettres dans une liste"),
         QStringLiteral("Proposer les entrées qui contiennent les mots tapés")},
        {QStringLiteral("Entrée dans une liste"),
         QStringLiteral("Choisir l'entrée tapée ou proposée")},
        {QStringLiteral("Flèches dans les planches"),
         QStringLiteral("Passer d'une miniature à l'autre")},
        {QStringLiteral("Entrée sur une miniature"),
         QStringLiteral("Montrer la planche dans le détail")},
        {QStringLiteral("Maj+Entrée sur une miniature"),
         QStringLiteral("Ouvrir la planche dans la visionneuse")},
        {QStringLiteral("Haut, Bas, Entrée dans la recherche"),
         QStringLiteral("Parcourir les résultats, ouvrir le résultat choisi")},
        {QStringLiteral("Échap"),
         QStringLiteral("Fermer la recherche, une liste ouverte ou cette liste")},
    };
}

ShortcutsHelp::ShortcutsHelp(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("shortcutsHelp"));
    setWindowTitle(QStringLiteral("Raccourcis clavier"));
    auto *intro = new QLabel(QStringLiteral("Tout se fait aussi au clavier :"), this);
    QTableWidget *table = makeKeysTable(windowKeys(), this);
    table->setObjectName(QStringLiteral("shortcutsTable"));
    table->setAccessibleName(QStringLiteral("Raccourcis clavier"));
    // Whole rows are selected, so a key and its action are highlighted together.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // There is no horizontal scrolling: the key column is sized once to its widest text, and the
    // action column stretches to fill what is left.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->resizeColumnToContents(0);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Row height is the font height plus 10 pixels, for example 16 + 10 = 26.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 10);
    // Makes the intro the table's label, which ties the two together for accessibility.
    intro->setBuddy(table);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fermer"));
    // The Close role emits rejected, so the button closes the dialog the same way Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(table, 1);
    layout->addWidget(buttons);
    resize(860, 580);
    // Called last, after the layout is built, so the table holds focus when the dialog opens.
    table->setFocus();
}

} // namespace orvanel
