/*
 * Builds the bar of three view buttons, a search button and, in a coloured panel anchored to the
 * right edge, the button to the other screen. Every button is placed from the design through one
 * Anchors, so resizing the bar moves them with it. focusOrder returns them for chaining Tab.
 */
#include "ui/view_bar.h"

#include "ui/widgets.h"

#include <QPushButton>

namespace orvanel {

ViewButtonBar::ViewButtonBar(const QString &name, const ViewBarDesign &design,
                             const QString (&buttonNames)[3], const QString (&captions)[3],
                             const QString &searchName, const QString &accessName,
                             const QString &accessCaption, QWidget *parent)
    : QWidget(parent) {
    setObjectName(name);
    // An invalid colour leaves the bar unfilled, so whatever lies behind it shows through.
    if (design.colour.isValid()) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, design.colour);
        setPalette(p);
    }
    // The Anchors is a child of the bar and compares the bar's size with the design size on every
    // resize.
    auto *anchors = new Anchors(this, design.size);
    for (int i = 0; i < 3; ++i) {
        m_views[i] = makeViewButton(buttonNames[i], captions[i], this);
        anchors->place(m_views[i], design.viewButtons[i]);
    }
    m_search = makeSearchButton(searchName, design.searchCaptioned, this);
    anchors->place(m_search, design.searchButton);
    QWidget *panel = makePanel(design.panelName, this, design.panelColour);
    // Anchored to the top and right, the panel keeps its distance from the bar's right edge as the
    // bar widens.
    anchors->place(panel, design.panel, Anchors::TopRight);
    m_access = makeViewButton(accessName, accessCaption, panel);
    // The access button sits inside the panel at a fixed rectangle; it moves only because the
    // panel does.
    m_access->setGeometry(design.accessButton);
    // TabFocus lets Tab reach these buttons while a click does not move the focus to them.
    if (design.tabFocusOnly) {
        for (QPushButton *button : m_views)
            button->setFocusPolicy(Qt::TabFocus);
        m_access->setFocusPolicy(Qt::TabFocus);
        m_search->setFocusPolicy(Qt::TabFocus);
    }
}

// The order is fixed: the three views, the search button, then the access button.
QList<QWidget *> ViewButtonBar::focusOrder() const {
    return {m_views[0], m_views[1], m_views[2], m_search, m_access};
}

} // namespace orvanel
