#pragma once
#include "browse/names_rules.h"
#include "ui/views.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace orvanel {

// What the window asks of the screen in front, whichever it is: its view,
// its Tab order, the keys' actions and a search hit's choices.
class Screen : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The view shown.
    virtual View view() const = 0;

    // Tab goes through the screen in this order (hidden and disabled
    // controls passed over).
    virtual QList<QWidget *> focusOrder() const = 0;
    // The keyboard focus on the first list of the view shown.
    virtual void focusFirstList() = 0;

    // What the keys do: a view button, the button to the other screen, the
    // names view's page buttons (previous or next).
    virtual void pressViewButton(View view) = 0;
    virtual void pressAccessButton() = 0;
    virtual void pressPageButton(bool next) = 0;

    // A search hit chosen in the lists of the view shown, as the user
    // chooses by hand (the view of its kind must be shown).
    virtual void chooseName(const NameChoice &choice) = 0;
    virtual void chooseRow(View view, const QStringList &texts) = 0;
};

} // namespace orvanel
