// The plate screen: view buttons, the filter pages, the lines panel, the
// description panel and the scroll box of the plate grid.
#include "app/captions.h"
#include "app/main_window.h"
#include "app/widgets_support.h"
#include "browse/combo_entries.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace orvanel {

namespace {

QPushButton *makeBarButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(p);
    return button;
}

QLabel *makePageTitle(const QString &name, const QString &text, QWidget *parent) {
    return makeOverlayLabel(name, text, parent, QColor(255, 226, 140), 12, true);
}

QLabel *makePageLabel(const QString &text, QWidget *parent) {
    return makeOverlayLabel(QString(), text, parent, Qt::white, 10, false,
                            Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

void TFWEB::buildPlateScreen() {
    pnBas2 = makePanel(QStringLiteral("pnBas2"), nullptr, QColor(0, 128, 192));
    m_screens->addWidget(pnBas2);
    auto *anchors = new Anchors(pnBas2, QSize(1204, 661));

    // Button bar.
    QWidget *pn2H = makePanel(QStringLiteral("pn2H"), pnBas2, Qt::white);
    addImage(QStringLiteral("im20"), pn2H);
    anchors->place(pn2H, QRect(0, 0, 1204, 32), Anchors::TopLeftRight);
    auto *barAnchors = new Anchors(pn2H, QSize(1204, 32));
    QPushButton *xbt2Bas1 = makeBarButton(QStringLiteral("xbt2Bas1"),
                                          QString::fromUtf16(captions::kNamesViewButton), pn2H);
    barAnchors->place(xbt2Bas1, QRect(2, 3, 200, 26));
    QPushButton *xbt2Bas2 = makeBarButton(QStringLiteral("xbt2Bas2"),
                                          QString::fromUtf16(captions::kClassesViewButton), pn2H);
    barAnchors->place(xbt2Bas2, QRect(204, 3, 200, 26));
    QPushButton *xbt2Bas3 = makeBarButton(
        QStringLiteral("xbt2Bas3"), QString::fromUtf16(captions::kCommunitiesViewButton), pn2H);
    barAnchors->place(xbt2Bas3, QRect(406, 3, 200, 26));
    QWidget *pnRetour = makePanel(QStringLiteral("pnRetour"), pn2H, QColor(187, 94, 0));
    barAnchors->place(pnRetour, QRect(1004, 0, 200, 32), Anchors::TopRight);
    QPushButton *xbtAcces1 =
        makeBarButton(QStringLiteral("xbtAcces1"), QStringLiteral("Retour"), pnRetour);
    xbtAcces1->setGeometry(10, 3, 180, 26);
    connect(xbt2Bas1, &QPushButton::clicked, this, &TFWEB::xbt2N);
    connect(xbt2Bas2, &QPushButton::clicked, this, &TFWEB::xbt2L);
    connect(xbt2Bas3, &QPushButton::clicked, this, &TFWEB::xbt2O);
    connect(xbtAcces1, &QPushButton::clicked, this, &TFWEB::xbtAcc1);

    // Filter band: the pages of the three views and the lines panel.
    pn2H1 = makePanel(QStringLiteral("pn2H1"), pnBas2, QColor(198, 255, 255));
    addImage(QStringLiteral("im21"), pn2H1)->setKeepAspect(true);
    anchors->place(pn2H1, QRect(0, 32, 1204, 120), Anchors::TopLeftRight);
    auto *bandAnchors = new Anchors(pn2H1, QSize(1204, 120));
    bandAnchors->place(buildPlatePages(pn2H1), QRect(0, 0, 849, 120));

    pn2H1D = new QWidget(pn2H1);
    pn2H1D->setObjectName(QStringLiteral("pn2H1D"));
    addImage(QStringLiteral("im24"), pn2H1D)->setKeepAspect(true);
    bandAnchors->place(pn2H1D, QRect(849, 0, 1204 - 849, 120), Anchors::TopLeftRight);
    cb2ligne =
        addDropDown(QStringLiteral("cb2ligne"), pn2H1D, QRect(12, 40, 52, 22), 8, Anchors::TopLeft);
    setDropDownEntries(cb2ligne, {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                  QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("10"),
                                  QStringLiteral("15"), QStringLiteral("20")});
    cb2ligne->setCurrentIndex(0);
    xlblig = makeOverlayLabel(QStringLiteral("xlblig"), QStringLiteral(": nombre moyen de lignes"),
                              pn2H1D, Qt::white, 10, false);
    xlblig->setGeometry(70, 42, 220, 18);
    bt2Prec = new QToolButton(pn2H1D);
    bt2Prec->setObjectName(QStringLiteral("bt2Prec"));
    bt2Prec->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    bt2Prec->setGeometry(12, 76, 26, 26);
    bt2Suiv = new QToolButton(pn2H1D);
    bt2Suiv->setObjectName(QStringLiteral("bt2Suiv"));
    bt2Suiv->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    bt2Suiv->setGeometry(42, 76, 26, 26);
    connect(cb2ligne, &QComboBox::activated, this, &TFWEB::cb2ligneChange);

    // Description of the chosen plate.
    auto *pnDescr = new QFrame(pnBas2);
    pnDescr->setObjectName(QStringLiteral("pnDescr"));
    pnDescr->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnDescr->setAutoFillBackground(true);
    QPalette descrPalette = pnDescr->palette();
    descrPalette.setColor(QPalette::Window, QColor(205, 205, 205));
    pnDescr->setPalette(descrPalette);
    addImage(QStringLiteral("im06"), pnDescr, QStringLiteral(":/pictures/description.png"))
        ->setKeepAspect(true);
    anchors->place(pnDescr, QRect(0, 152, 1204, 200), Anchors::TopLeftRight);
    auto *descrAnchors = new Anchors(pnDescr, QSize(1204, 200));
    auto *imminiat = new QLabel(pnDescr);
    imminiat->setObjectName(QStringLiteral("imminiat"));
    imminiat->move(8, 8);
    auto *imlivre = new QLabel(pnDescr);
    imlivre->setObjectName(QStringLiteral("imlivre"));
    imlivre->move(320, 8);
    auto *nomDet = new QPlainTextEdit(pnDescr);
    nomDet->setObjectName(QStringLiteral("nomDet"));
    nomDet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    nomDet->setReadOnly(true);
    descrAnchors->place(nomDet, QRect(921, 8, 275, 133), Anchors::TopLeftRight);

    // The plate grid's scroll box.
    auto *scbOUVE = new QScrollArea(pnBas2);
    scbOUVE->setObjectName(QStringLiteral("scbOUVE"));
    scbOUVE->setBackgroundRole(QPalette::Base);
    QPalette gridPalette = scbOUVE->palette();
    gridPalette.setColor(QPalette::Base, Qt::white);
    scbOUVE->setPalette(gridPalette);
    anchors->place(scbOUVE, QRect(0, 352, 1204, 661 - 352), Anchors::All);
}

QWidget *TFWEB::buildPlatePages(QWidget *parent) {
    pc2 = new QTabWidget(parent);
    pc2->setObjectName(QStringLiteral("pc2"));
    pc2->setDocumentMode(true);

    const auto makePage = [this](const char *name, const char *image) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        addImage(QLatin1String(image), page)->setKeepAspect(true);
        return page;
    };
    const auto addRow = [this](QWidget *page, Anchors *anchors, const char *caption,
                               const char *combo, int top) {
        anchors->place(makePageLabel(QString::fromUtf8(caption), page), QRect(4, top + 2, 92, 18));
        return addDropDown(QLatin1String(combo), page, QRect(100, top, 300, 22), 20,
                           Anchors::TopLeft);
    };

    tsh2N = makePage("tsh2N", "im05");
    auto *nAnchors = new Anchors(tsh2N, QSize(849, 120));
    nAnchors->place(makePageTitle(QStringLiteral("xlb2Ntitre"), QStringLiteral("NOMS"), tsh2N),
                    QRect(10, 2, 300, 20));
    addRow(tsh2N, nAnchors, "Région :", "cbN21", 25);
    addRow(tsh2N, nAnchors, "Registre :", "cbN22", 55);
    addRow(tsh2N, nAnchors, "Noms :", "cbN23", 85);

    tsh2L = makePage("tsh2L", "im04");
    auto *lAnchors = new Anchors(tsh2L, QSize(849, 120));
    lAnchors->place(makePageTitle(QStringLiteral("xlb2Ltitre"), QStringLiteral("CLASSES"), tsh2L),
                    QRect(10, 2, 300, 20));
    addRow(tsh2L, lAnchors, "Classe :", "cbL21", 25);
    addRow(tsh2L, lAnchors, "Sous-classe :", "cbL22", 55);
    const char *lowerLevels[] = {"cbL23", "cbL24", "cbL25", "cbL26"};
    for (int i = 0; i < 4; ++i)
        addDropDown(QLatin1String(lowerLevels[i]), tsh2L, QRect(100 + i * 95, 85, 90, 22), 20,
                    Anchors::TopLeft);

    tsh2O = makePage("tsh2O", "im22");
    auto *oAnchors = new Anchors(tsh2O, QSize(849, 120));
    oAnchors->place(
        makePageTitle(QStringLiteral("xlb2Otitre"), QStringLiteral("COMMUNAUTES"), tsh2O),
        QRect(10, 2, 300, 20));
    addRow(tsh2O, oAnchors, "Communauté :", "cbO21", 25);
    addRow(tsh2O, oAnchors, "Rubrique :", "cbO22", 55);
    addRow(tsh2O, oAnchors, "Villes :", "cbO23", 85)->setEnabled(false);

    pc2->addTab(tsh2N, QStringLiteral("Noms"));
    pc2->addTab(tsh2L, QStringLiteral("Classes"));
    pc2->addTab(tsh2O, QStringLiteral("Communautés"));
    return pc2;
}

} // namespace orvanel
