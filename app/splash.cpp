/*
 * Shows the loading window: a fixed 370×80 dark-blue dialog with a picture across the top 70
 * pixels, a status label over the picture and a 10-pixel progress bar along the bottom, running
 * from 0 to kProgressMaximum. The load runs without an event loop, so each change repaints its
 * widget directly and then emits progressChanged or statusChanged with the new value.
 */
#include "app/splash.h"

#include "index/index_loader.h"
#include "ui/widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace orvanel {
namespace {

// The default status line; setStatus returns to it whenever loadWaitText gives no text.
QString loadingText() {
    return QStringLiteral("Chargement en cours . . . . . . . . ");
}

} // namespace

TFCHX::TFCHX(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TFCHX"));
    setWindowTitle(QStringLiteral("CHARGEMENT DES DONNEES"));
    setFixedSize(370, 80);
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(p);

    m_image1 = new StretchedImage(QStringLiteral("Image1"), this);
    removeEventFilter(m_image1); // the picture covers the upper 70 pixels only
    m_image1->setGeometry(0, 0, 370, 70);
    m_image1->setPicture(QPixmap(QStringLiteral(":/pictures/splash.png")));

    m_lb_premt = makeOverlayLabel(QStringLiteral("lb_premt"), loadingText(), this, Qt::white, 8,
                                  true, Qt::AlignCenter);
    // The label's y range of 48 to 65 lies over the lower part of the picture.
    m_lb_premt->setGeometry(8, 48, 201, 17);

    m_pgB = new QProgressBar(this);
    m_pgB->setObjectName(QStringLiteral("pgB"));
    m_pgB->setAccessibleName(QStringLiteral("Chargement de l'index"));
    m_pgB->setRange(0, kProgressMaximum);
    m_pgB->setValue(0);
    m_pgB->setTextVisible(false);
    m_pgB->setGeometry(0, 70, 370, 10);
}

void TFCHX::showNow() {
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // The load that follows dispatches no event, so the window system's
    // expose never reaches us: paint at once into the mapped window.
    setAttribute(Qt::WA_Mapped);
    repaint();
}

void TFCHX::AdvanceProgress(int n) {
    // Clamps at the maximum: at 18, advancing by 5 gives 20, not 23, and the signal reports the
    // clamped value.
    const int next = qMin(kProgressMaximum, m_pgB->value() + n);
    m_pgB->setValue(next);
    m_pgB->repaint();
    emit progressChanged(next);
}

int TFCHX::position() const {
    return m_pgB->value();
}

void TFCHX::setStatus(const FetchProgress &progress) {
    const char16_t *wait = loadWaitText(progress);
    const QString text = wait ? QString::fromUtf16(wait) : loadingText();
    // An unchanged text is skipped, so repeated calls with the same state neither repaint nor
    // emit.
    if (text == m_lb_premt->text())
        return;
    m_lb_premt->setText(text);
    m_lb_premt->repaint();
    emit statusChanged(text);
}

QString TFCHX::status() const {
    return m_lb_premt->text();
}

} // namespace orvanel
