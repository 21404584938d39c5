// Which screen is in front, which view header or plate page shows on it.
// The plate grids and the classes and legal-persons page views are drawn by
// their own views; until those exist their redraws are simply not called.
#include "app/main_window.h"
#include "app/web_pane.h"
#include "app/widgets_support.h"
#include "browse/names_view.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace orvanel {

void TFWEB::xbt1N() {
    m_headers->setCurrentWidget(pnDHnoms);
    m_names->N1_Affichage();
}

void TFWEB::xbt1L() {
    m_headers->setCurrentWidget(pnDHclasse);
}

void TFWEB::xbt1O() {
    m_headers->setCurrentWidget(pnDHcommu);
}

void TFWEB::xbtAcc2() {
    m_bPage2 = true;
    m_screens->setCurrentWidget(pnBas2);
    // The top of the plate screen is drawn before the grid is built.
    pn2H1->repaint();
    for (const char *image : {"im21", "im24", "im22", "im04", "im05", "im06"})
        m_images.value(QLatin1String(image))->repaint();

    dropDown(QStringLiteral("cbN21"))->setCurrentIndex(0);
    cb2ligne->setCurrentIndex(0);
    // The plate screen always opens on the names view.
    pc2->setCurrentWidget(tsh2N);
    m_lecran = 1;
    pn2H1D->show();
    for (QWidget *w : std::initializer_list<QWidget *>{cb2ligne, xlblig, bt2Prec, bt2Suiv})
        w->show();

    for (const char *name : {"cbL21", "cbO21", "cbO22"}) {
        QComboBox *combo = dropDown(QLatin1String(name));
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    }
}

void TFWEB::xbtAcc1() {
    m_bPage2 = false;
    m_screens->setCurrentWidget(pnBas1);
}

void TFWEB::xbt2N() {
    m_lecran = 1;
    pn2H1D->show();
    pc2->setCurrentWidget(tsh2N);
    for (QWidget *w : std::initializer_list<QWidget *>{cb2ligne, xlblig, bt2Prec, bt2Suiv})
        w->show();
}

void TFWEB::xbt2L() {
    m_lecran = 2;
    pc2->setCurrentWidget(tsh2L);
    pn2H1D->hide();
}

void TFWEB::xbt2O() {
    m_lecran = 3;
    pn2H1D->hide();
    pc2->setCurrentWidget(tsh2O);
    for (QWidget *w : std::initializer_list<QWidget *>{cb2ligne, xlblig, bt2Prec, bt2Suiv})
        w->hide();
}

void TFWEB::FormResize() {
    // On the plate screen the grid of view lecran is rebuilt to the new width;
    // the selection screen has nothing to rebuild.
}

void TFWEB::cb2ligneChange() {
    // Rebuilds the grid of the page pc2 shows, once the grid exists.
}

void TFWEB::xbtPrecClick() {
    webnom->back();
}

void TFWEB::xbtSuivClick() {
    webnom->forward();
}

} // namespace orvanel
