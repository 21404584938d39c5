#include "ui/drop_down.h"

#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

namespace orvanel {

void prepareDropDown(QComboBox *combo, int visibleRows) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(visibleRows);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(4);
    auto *view = new QListView(combo);
    view->setUniformItemSizes(true);
    view->setLayoutMode(QListView::Batched);
    combo->setView(view);
    auto *model = new QStringListModel(combo);
    combo->setModel(model);
    if (QCompleter *completer = combo->completer()) {
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
    }
}

void setDropDownEntries(QComboBox *combo, const QStringList &entries) {
    auto *model = qobject_cast<QStringListModel *>(combo->model());
    if (!model) {
        model = new QStringListModel(combo);
        combo->setModel(model);
    }
    const QString shown = combo->currentText();
    model->setStringList(entries);
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(shown);
}

QComboBox *makeDropDown(const QString &name, int visibleRows, QWidget *parent) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    QFont f = combo->font();
    f.setPointSize(10);
    combo->setFont(f);
    prepareDropDown(combo, visibleRows);
    return combo;
}

void setDropDownState(QComboBox *combo, const QStringList &entries, int selected, bool enabled) {
    setDropDownEntries(combo, entries);
    combo->setCurrentIndex(selected);
    combo->setEnabled(enabled);
}

} // namespace orvanel
