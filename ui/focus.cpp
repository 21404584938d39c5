#include "ui/focus.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QProxyStyle>

#include <algorithm>

namespace orvanel {

namespace {

// The widget that takes the focus for w: w, or the end of its focus proxies
// (a browser pane's page); null when none takes it.
QWidget *focusTaker(QWidget *w) {
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w && w->focusPolicy() != Qt::NoFocus ? w : nullptr;
}

} // namespace

void chainFocus(const QList<QWidget *> &widgets) {
    QWidget *previous = nullptr;
    for (QWidget *listed : widgets) {
        QWidget *w = focusTaker(listed);
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool moveFocusAlong(const QList<QWidget *> &widgets, bool next) {
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    const auto holds = [focus](QWidget *w) {
        return w && (w == focus || focusTaker(w) == focus || w->isAncestorOf(focus));
    };
    const auto takes = [](QWidget *w) {
        const QWidget *taker = focusTaker(w);
        return taker && w->isVisible() && w->isEnabled() && taker->isVisible() &&
               (taker->focusPolicy() & Qt::TabFocus);
    };
    const qsizetype count = widgets.size();
    const qsizetype at = std::find_if(widgets.begin(), widgets.end(), holds) - widgets.begin();
    if (at == count)
        return false;
    for (qsizetype step = 1; step < count; ++step) {
        QWidget *candidate = widgets[(at + (next ? step : count - step)) % count];
        if (takes(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true; // the only one that can have the focus keeps it
}

QWidget *firstFocusable(const QList<QWidget *> &widgets) {
    for (QWidget *listed : widgets) {
        const QWidget *w = focusTaker(listed);
        // Shown as soon as its window is (start-up chooses before the window shows).
        if (w && w->isVisibleTo(w->window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return listed;
    }
    return nullptr;
}

namespace {

// The ring's width outside the widget it surrounds.
constexpr int kRingWidth = 3;

class RingStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return kRingWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

FocusRing::FocusRing(QWidget *window) : QFocusFrame(window), m_window(window) {
    setObjectName(QStringLiteral("focusRing"));
    auto *style = new RingStyle;
    style->setParent(this);
    setStyle(style);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusRing::follow(QWidget *now) {
    if (!m_window || !now || now->window() != m_window || now == m_window) {
        setWidget(nullptr);
        return;
    }
    // A list's edit field stands for its list.
    QWidget *ringed = now;
    if (auto *combo = qobject_cast<QComboBox *>(now->parentWidget()))
        ringed = combo;
    setWidget(ringed);
}

void FocusRing::paintEvent(QPaintEvent *) {
    if (!widget())
        return;
    QPainter p(this);
    // The frame stands kRingWidth pixels outside the widget on every side:
    // two of amber, then one of black against the widget.
    const QRectF all = QRectF(rect());
    p.setPen(QPen(QColor(255, 190, 0), 2));
    p.drawRect(all.adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(all.adjusted(2.5, 2.5, -2.5, -2.5));
}

} // namespace orvanel
