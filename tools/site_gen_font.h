#pragma once
#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

namespace orvanel::site {

// A 5 x 7 dot font drawn with rectangles. The site tool runs without a GUI
// application, so Qt's font database is not available to it; capitals are
// drawn full size and lower-case letters as small capitals, accents on top.
class DotFont {
public:
    explicit DotFont(qreal dot) : m_dot(dot) {}

    qreal lineHeight() const { return m_dot * 11; }
    qreal width(const QString &text) const;
    // Draws text with its cap line at top; returns the advance.
    qreal draw(QPainter &painter, QPointF topLeft, const QString &text, const QColor &color) const;
    // Cuts text into lines no wider than maxWidth, at spaces where possible.
    QStringList wrap(const QString &text, qreal maxWidth) const;

private:
    qreal m_dot;
};

} // namespace orvanel::site
