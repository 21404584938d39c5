#pragma once
#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QPushButton;

namespace orvanel {

// Where the bar's buttons go: three view buttons at the left and, in a
// coloured panel at the right edge, the button that changes screen.
struct ViewBarDesign {
    QSize size;
    QRect viewButtons[3];
    QString panelName;
    QColor panelColour;
    QRect panel;
    QRect accessButton;        // inside the panel
    QColor colour;             // the bar's own; invalid for none
    bool tabFocusOnly = false; // buttons not focused by a click
    QRect searchButton;        // after the view buttons
    bool searchCaptioned = false;
};

// The view-button bar of both screens: the names, classes and legal-persons
// buttons, the search button and the button to the other screen, kept in
// place as it widens.
class ViewButtonBar : public QWidget {
    Q_OBJECT
public:
    ViewButtonBar(const QString &name, const ViewBarDesign &design, const QString (&buttonNames)[3],
                  const QString (&captions)[3], const QString &searchName,
                  const QString &accessName, const QString &accessCaption, QWidget *parent);

    QPushButton *viewButton(int view) const { return m_views[view]; } // 0 names ... 2
    QPushButton *accessButton() const { return m_access; }
    QPushButton *searchButton() const { return m_search; }
    // Its buttons in reading order: the views, the search, the other screen.
    QList<QWidget *> focusOrder() const;

private:
    QPushButton *m_views[3];
    QPushButton *m_search;
    QPushButton *m_access;
};

} // namespace orvanel
