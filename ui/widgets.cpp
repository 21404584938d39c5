/*
 * Holds the small widget builders and layout helpers the screens share. StretchedImage paints a
 * picture behind its parent's other children and follows the parent's size through an event
 * filter; Anchors keeps children at their design rectangles, moving or stretching them with a
 * parent's change from its design size. The make functions return widgets already named, fonted
 * and coloured, PicturePanel pairs a filled panel with a background image, and CacheTabs turns a
 * tab widget into pages switched only by code.
 */
#include "ui/widgets.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace orvanel {

StretchedImage::StretchedImage(const QString &name, QWidget *parent) : QWidget(parent) {
    setObjectName(name);
    // The image never takes mouse events, so clicks reach the widgets behind or over it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (parent) {
        // Without a parent the image is neither sized nor resized; with one it starts at the
        // parent's whole rectangle.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    // Lowered to the bottom of its siblings, so widgets added to the parent draw over it.
    lower();
}

void StretchedImage::setPicture(const QPixmap &picture) {
    m_picture = picture;
    update();
}

void StretchedImage::setKeepAspect(bool keep) {
    m_keepAspect = keep;
    update();
}

void StretchedImage::paintEvent(QPaintEvent *) {
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Kept in shape: as high as the widget, against its right edge; a wider
    // widget shows the picture stretched behind, left of the copy in shape.
    const qreal width = m_picture.width() * qreal(height()) / m_picture.height();
    if (!m_keepAspect || width < this->width())
        painter.drawPixmap(rect(), m_picture);
    if (m_keepAspect)
        painter.drawPixmap(QRectF(this->width() - width, 0, width, height()), m_picture,
                           QRectF(m_picture.rect()));
}

bool StretchedImage::eventFilter(QObject *watched, QEvent *event) {
    // Returning false lets the parent handle its own resize as well.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

Anchors::Anchors(QWidget *parent, QSize designSize)
    : QObject(parent), m_parent(parent), m_design(designSize) {
    parent->installEventFilter(this);
}

// Placing a child already held replaces its placement, and all children are re-applied at once
// against the parent's current size.
void Anchors::place(QWidget *child, QRect design, int edges) {
    m_children.insert(child, Placement{design, edges});
    child->setGeometry(design);
    apply();
}

bool Anchors::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_parent && event->type() == QEvent::Resize)
        apply();
    return false;
}

// Example: design width 800, parent 1000, so dw is 200. A child anchored right at left 700 moves
// to 900; one anchored left and right, 100 wide, becomes 300; with a 600-wide parent that width
// would clamp at 0. A child without the right edge keeps its design x, and heights follow the same
// rules with dh.
void Anchors::apply() {
    const int dw = m_parent->width() - m_design.width();
    const int dh = m_parent->height() - m_design.height();
    for (auto it = m_children.cbegin(); it != m_children.cend(); ++it) {
        QRect r = it->design;
        const int e = it->edges;
        if ((e & Right) && (e & Left))
            r.setWidth(qMax(0, r.width() + dw));
        else if (e & Right)
            r.moveLeft(r.left() + dw);
        if ((e & Bottom) && (e & Top))
            r.setHeight(qMax(0, r.height() + dh));
        else if (e & Bottom)
            r.moveTop(r.top() + dh);
        it.key()->setGeometry(r);
    }
}

QWidget *makePanel(const QString &name, QWidget *parent, const QColor &colour) {
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    // Auto-fill makes the palette's window colour paint the panel's background.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    return panel;
}

QLabel *makeOverlayLabel(const QString &name, const QString &text, QWidget *parent,
                         const QColor &colour, int pointSize, bool bold, Qt::Alignment alignment) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    QPalette p = label->palette();
    // The text colour goes through the palette, so it follows any style that reads WindowText.
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

QPushButton *makeViewButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
    QPalette p = button->palette();
    // View buttons share bold navy captions; the search icon is drawn in the same navy.
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(p);
    return button;
}

namespace {

// A magnifying glass, drawn: the style has none.
QIcon searchIcon() {
    QIcon icon;
    // Drawn at 16 and 32 pixels with one unit per sixteenth of the size: a ring over 2 to 10 units
    // and a round-capped handle from 10 to 14.
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal unit = size / 16.0;
        painter.setPen(QPen(QColor(0, 0, 128), 2 * unit));
        painter.drawEllipse(QRectF(2 * unit, 2 * unit, 8 * unit, 8 * unit));
        painter.setPen(QPen(QColor(0, 0, 128), 3 * unit, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(10 * unit, 10 * unit), QPointF(14 * unit, 14 * unit));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QPushButton *makeSearchButton(const QString &name, bool captioned, QWidget *parent) {
    QPushButton *button =
        makeViewButton(name, captioned ? QStringLiteral("Rechercher") : QString(), parent);
    button->setIcon(searchIcon());
    button->setToolTip(QStringLiteral("Rechercher un nom, une communauté ou un classement "
                                      "(Ctrl+F)"));
    button->setAccessibleName(QStringLiteral("Rechercher"));
    return button;
}

QToolButton *makeGlyphButton(const QString &name, bool left, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    // The arrow comes from the parent's style, so the parent must not be null.
    button->setIcon(
        parent->style()->standardIcon(left ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
    button->setAutoRaise(false);
    button->setAccessibleName(left ? QStringLiteral("Page précédente")
                                   : QStringLiteral("Page suivante"));
    return button;
}

PicturePanel::PicturePanel(const QString &name, const QString &imageName, const QColor &colour,
                           QWidget *parent)
    : QWidget(parent) {
    setObjectName(name);
    if (colour.isValid()) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, colour);
        setPalette(p);
    }
    // The background image covers the panel and stays under the widgets added to it later.
    m_background = new StretchedImage(imageName, this);
}

QFont defaultFont() {
    QFont f;
    // The families are tried in order, so the first one installed is used, at 8 points.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                   QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPointSize(8);
    return f;
}

void CacheTabs(QTabWidget *pages) {
    // With the bar hidden, pages change only by setCurrentIndex.
    pages->tabBar()->hide();
    // Tab would stop on the hidden tab bar and stay there.
    pages->setFocusPolicy(Qt::NoFocus);
    pages->setCurrentIndex(0);
}

} // namespace orvanel
