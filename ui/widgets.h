#pragma once
#include <QColor>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orvanel {

// A picture painted stretched over its whole rectangle, kept the size of its
// parent and under its siblings: the background images of the panels.
class StretchedImage : public QWidget {
    Q_OBJECT
public:
    StretchedImage(const QString &name, QWidget *parent);

    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // Drawn in shape, as high as the widget and against its right edge (the
    // pictures keep their emblem there), cropped at the left.
    void setKeepAspect(bool keep);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPixmap m_picture;
    bool m_keepAspect = false;
};

// Keeps children placed as designed on a parent of a given design size: each
// child keeps its distance to the edges it is anchored to.
class Anchors : public QObject {
    Q_OBJECT
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    static constexpr int TopLeft = Left | Top;
    static constexpr int TopLeftRight = Left | Top | Right; // stretches in width
    static constexpr int TopRight = Top | Right;
    static constexpr int All = Left | Top | Right | Bottom;

    Anchors(QWidget *parent, QSize designSize);
    // Places the child at its design rectangle and keeps it anchored.
    void place(QWidget *child, QRect design, int edges = TopLeft);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placement {
        QRect design;
        int edges;
    };
    void apply();

    QWidget *m_parent;
    QSize m_design;
    QHash<QWidget *, Placement> m_children;
};

// A panel with a plain background colour.
QWidget *makePanel(const QString &name, QWidget *parent, const QColor &colour);
// A label drawn over a picture: no background, the given colour, size and weight.
QLabel *makeOverlayLabel(const QString &name, const QString &text, QWidget *parent,
                         const QColor &colour, int pointSize, bool bold,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A navy, bold push button: the view buttons of both screens' bars.
QPushButton *makeViewButton(const QString &name, const QString &caption, QWidget *parent);
// The button that opens the search box: a magnifier, with the caption
// "Rechercher" when shown is true (else in its hint only).
QPushButton *makeSearchButton(const QString &name, bool captioned, QWidget *parent);
// A 26 x 26 button showing one of the style's arrows.
QToolButton *makeGlyphButton(const QString &name, bool left, QWidget *parent);

// A panel with its own background image under its children: the view
// headers and plate filters. An invalid colour leaves the panel unfilled.
class PicturePanel : public QWidget {
    Q_OBJECT
public:
    PicturePanel(const QString &name, const QString &imageName, const QColor &colour,
                 QWidget *parent);
    StretchedImage *background() const { return m_background; }

private:
    StretchedImage *m_background;
};

// Hides the tab headers of a page control and makes its first page active:
// the program's own buttons choose the page.
void CacheTabs(QTabWidget *pages);

// The program's default font: a sans-serif close to the designed 8 point one.
QFont defaultFont();

} // namespace orvanel
