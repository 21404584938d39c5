#pragma once
#include <QFocusFrame>
#include <QList>
#include <QPointer>

class QWidget;

namespace orvanel {

// Tab goes from each widget to the next of the list, Shift+Tab back; the
// hidden and the disabled are passed over as Tab passes over them. Safe to
// call again (a widget that has gained a focus proxy since takes its place).
void chainFocus(const QList<QWidget *> &widgets);

// Tab (next) or Shift+Tab from the focused widget along widgets, round to
// the other end; a widget counts as focused when it, its focus proxy or
// one of its children has the focus. False (nothing moved) when the focus
// is in none of them: the window's own order then decides.
bool moveFocusAlong(const QList<QWidget *> &widgets, bool next);

// The first of the widgets that can take the focus (shown when their window
// is, enabled, reached by Tab), or null.
QWidget *firstFocusable(const QList<QWidget *> &widgets);

// A ring around the widget that has the keyboard focus in one window,
// drawn outside it in two tones (dark inside, light outside), so that it
// shows over the dark header pictures as over the light panels. The list
// whose field has the focus is ringed whole.
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    // Follows the focus in window's widgets for as long as window lives.
    explicit FocusRing(QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(QWidget *now);
    QPointer<QWidget> m_window;
};

} // namespace orvanel
