// The selection screen: the four tabs on the left, the view headers and the
// register pane on the right.
#include "app/captions.h"
#include "app/main_window.h"
#include "app/web_pane.h"
#include "app/widgets_support.h"
#include "browse/combo_entries.h"
#include "browse/names_view.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvanel {

namespace {

const QColor kPanelGrey(247, 247, 247);
const QColor kNavy(0, 0, 128);

QPushButton *makeViewButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, kNavy);
    button->setPalette(p);
    return button;
}

QToolButton *makeGlyphButton(const QString &name, QStyle::StandardPixmap glyph, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setAutoRaise(false);
    return button;
}

// White, 10 point, right-aligned so that it ends just before its list.
QLabel *makeFieldLabel(const QString &name, const QString &text, QWidget *parent) {
    return makeOverlayLabel(name, text, parent, Qt::white, 10, false,
                            Qt::AlignRight | Qt::AlignVCenter);
}

QLabel *makeTitle(const QString &name, const QString &text, QWidget *parent) {
    return makeOverlayLabel(name, text, parent, Qt::white, 10, true);
}

} // namespace

StretchedImage *TFWEB::addImage(const QString &name, QWidget *parent, const QString &picture) {
    auto *image = new StretchedImage(name, parent);
    if (!picture.isEmpty())
        image->setPicture(QPixmap(picture));
    m_images.insert(name, image);
    return image;
}

QComboBox *TFWEB::addDropDown(const QString &name, QWidget *parent, QRect design, int rows,
                              int anchorEdges) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    QFont f = combo->font();
    f.setPointSize(10);
    combo->setFont(f);
    prepareDropDown(combo, rows);
    if (auto *anchors = parent->findChild<Anchors *>(QString(), Qt::FindDirectChildrenOnly))
        anchors->place(combo, design, anchorEdges);
    else
        combo->setGeometry(design);
    m_dropDowns.insert(name, combo);
    return combo;
}

void TFWEB::buildSelectionScreen() {
    pnBas1 = new QWidget;
    pnBas1->setObjectName(QStringLiteral("pnBas1"));
    m_screens->addWidget(pnBas1);
    auto *anchors = new Anchors(pnBas1, QSize(1204, 661));

    PCT = new QTabWidget(pnBas1);
    PCT->setObjectName(QStringLiteral("PCT"));
    PCT->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: 120px; }"));
    xtshDESC = buildAlphabeticalTab();
    PCT->addTab(xtshDESC, QStringLiteral("BASE / NOMS"));

    webarm = new WebPane(QStringLiteral("webarm"));
    auto *xtshARMO = new QWidget;
    xtshARMO->setObjectName(QStringLiteral("xtshARMO"));
    (new QVBoxLayout(xtshARMO))->addWidget(webarm);
    xtshARMO->layout()->setContentsMargins(0, 0, 0, 0);
    PCT->addTab(xtshARMO, QStringLiteral("ARMORIAUX"));

    webdic = new WebPane(QStringLiteral("webdic"));
    auto *xtshDICO = new QWidget;
    xtshDICO->setObjectName(QStringLiteral("xtshDICO"));
    (new QVBoxLayout(xtshDICO))->addWidget(webdic);
    xtshDICO->layout()->setContentsMargins(0, 0, 0, 0);
    PCT->addTab(xtshDICO, QStringLiteral("DICTIONNAIRE"));

    PCT->addTab(buildAboutTab(), QStringLiteral("A PROPOS"));
    anchors->place(PCT, QRect(0, 0, 1204 - 697, 661), Anchors::All);

    QWidget *pnD = buildRightPanel();
    anchors->place(pnD, QRect(1204 - 697, 0, 697, 661),
                   Anchors::Top | Anchors::Right | Anchors::Bottom);
}

QWidget *TFWEB::buildAlphabeticalTab() {
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("xtshDESC"));
    auto *pnGnoms = new QWidget(tab);
    pnGnoms->setObjectName(QStringLiteral("pnGnoms"));
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->addWidget(pnGnoms);

    auto *pnGHnoms = new QWidget;
    pnGHnoms->setObjectName(QStringLiteral("pnGHnoms"));
    pnGHnoms->setFixedHeight(41);
    addImage(QStringLiteral("im00"), pnGHnoms, QStringLiteral(":/pictures/banner.png"));

    auto *xbtPrec = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft),
                                    QStringLiteral("Prec"), pnGHnoms);
    xbtPrec->setObjectName(QStringLiteral("xbtPrec"));
    xbtPrec->setGeometry(8, 8, 75, 25);
    auto *xbtSuiv = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight),
                                    QStringLiteral("Suiv"), pnGHnoms);
    xbtSuiv->setObjectName(QStringLiteral("xbtSuiv"));
    xbtSuiv->setLayoutDirection(Qt::RightToLeft); // glyph right of the caption
    xbtSuiv->setGeometry(88, 8, 75, 25);
    connect(xbtPrec, &QPushButton::clicked, this, &TFWEB::xbtPrecClick);
    connect(xbtSuiv, &QPushButton::clicked, this, &TFWEB::xbtSuivClick);

    webnom = new WebPane(QStringLiteral("webnom"));
    auto *layout = new QVBoxLayout(pnGnoms);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnGHnoms);
    layout->addWidget(webnom, 1);
    return tab;
}

QWidget *TFWEB::buildAboutTab() {
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("xtshAPRO"));

    QWidget *top = makePanel(QStringLiteral("pnGHapropos"), nullptr, kPanelGrey);
    top->setFixedHeight(110);
    addImage(QStringLiteral("im_Apro"), top, QStringLiteral(":/pictures/about_top.png"));

    auto *bv49 = new QFrame(top);
    bv49->setObjectName(QStringLiteral("bv49"));
    bv49->setFrameStyle(QFrame::Box | QFrame::Raised);
    bv49->setGeometry(88, 7, 401, 57);

    const struct {
        const char *caption, *captionName, *valueName;
        int top;
    } rows[] = {{"Mémoire totale :", "xlb33", "lbPhysMem", 13},
                {"Mémoire disponible :", "xlb35", "lbFreeRes", 27},
                {"Mémoire utilisée :", "xlb37", "lbUseRes", 41}};
    for (const auto &row : rows) {
        QLabel *caption =
            makeOverlayLabel(QLatin1String(row.captionName), QString::fromUtf8(row.caption), top,
                             Qt::white, 10, true, Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(96, row.top, 170, 15);
        QLabel *value =
            makeOverlayLabel(QLatin1String(row.valueName), QString(), top, Qt::white, 10, true);
        value->setGeometry(276, row.top, 208, 15); // wide enough for the virtual figures
    }
    lbPhysMem = top->findChild<QLabel *>(QStringLiteral("lbPhysMem"));
    lbFreeRes = top->findChild<QLabel *>(QStringLiteral("lbFreeRes"));
    lbUseRes = top->findChild<QLabel *>(QStringLiteral("lbUseRes"));

    lb39 =
        makeOverlayLabel(QStringLiteral("lb39"), QString(), top, QColor(255, 140, 140), 10, true);
    lb39->setGeometry(14, 68, 240, 16);
    QLabel *contact =
        makeOverlayLabel(QStringLiteral("lbcontact"), QString::fromUtf16(captions::kContactLine),
                         top, Qt::white, 8, true, Qt::AlignCenter);
    contact->setGeometry(256, 69, 200, 14);
    QLabel *copyright = makeOverlayLabel(QStringLiteral("lbcopyright"),
                                         QString::fromUtf16(captions::kCopyrightLine), top,
                                         Qt::white, 8, true, Qt::AlignCenter);
    copyright->setGeometry(256, 85, 200, 14);
    QLabel *lb42 = makeOverlayLabel(QStringLiteral("lb42"), QStringLiteral("Version disponible : "),
                                    top, Qt::white, 8, false, Qt::AlignRight | Qt::AlignVCenter);
    lb42->setGeometry(4, 87, 120, 14);
    lbvvers = makeOverlayLabel(QStringLiteral("lbvvers"), QString(), top, Qt::white, 8, false);
    lbvvers->setGeometry(124, 87, 120, 14);

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("pnAproposCorps"));
    addImage(QStringLiteral("im23"), body, QStringLiteral(":/pictures/about_body.png"));

    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(body, 1);
    return tab;
}

QWidget *TFWEB::buildRightPanel() {
    auto *pnD = new QWidget(pnBas1);
    pnD->setObjectName(QStringLiteral("pnD"));
    pnD->setMinimumWidth(500);
    pnD->setMaximumWidth(697);
    auto *anchors = new Anchors(pnD, QSize(697, 661));

    QWidget *pnDHtot = makePanel(QStringLiteral("pnDHtot"), pnD, kPanelGrey);
    anchors->place(pnDHtot, QRect(0, 0, 697, 145), Anchors::TopLeftRight);
    auto *totAnchors = new Anchors(pnDHtot, QSize(697, 145));

    auto *pnDH1 = new QWidget(pnDHtot);
    pnDH1->setObjectName(QStringLiteral("pnDH1"));
    totAnchors->place(pnDH1, QRect(0, 0, 697, 30), Anchors::TopLeftRight);
    auto *barAnchors = new Anchors(pnDH1, QSize(697, 30));
    QPushButton *xbtBas1 = makeViewButton(QStringLiteral("xbtBas1"),
                                          QString::fromUtf16(captions::kNamesViewButton), pnDH1);
    barAnchors->place(xbtBas1, QRect(2, 2, 180, 26));
    QPushButton *xbtBas2 = makeViewButton(QStringLiteral("xbtBas2"),
                                          QString::fromUtf16(captions::kClassesViewButton), pnDH1);
    barAnchors->place(xbtBas2, QRect(184, 2, 130, 26));
    QPushButton *xbtBas3 = makeViewButton(
        QStringLiteral("xbtBas3"), QString::fromUtf16(captions::kCommunitiesViewButton), pnDH1);
    barAnchors->place(xbtBas3, QRect(316, 2, 130, 26));
    QWidget *pnBtsAS = makePanel(QStringLiteral("pnBtsAS"), pnDH1, QColor(128, 0, 0));
    barAnchors->place(pnBtsAS, QRect(497, 0, 200, 30), Anchors::TopRight);
    QPushButton *xbtAcces2 =
        makeViewButton(QStringLiteral("xbtAcces2"), QStringLiteral("Affichage planche"), pnBtsAS);
    xbtAcces2->setGeometry(10, 2, 180, 26);
    connect(xbtBas1, &QPushButton::clicked, this, &TFWEB::xbt1N);
    connect(xbtBas2, &QPushButton::clicked, this, &TFWEB::xbt1L);
    connect(xbtBas3, &QPushButton::clicked, this, &TFWEB::xbt1O);
    connect(xbtAcces2, &QPushButton::clicked, this, &TFWEB::xbtAcc2);

    m_headers = new QStackedWidget(pnDHtot);
    m_headers->setObjectName(QStringLiteral("viewHeaders"));
    totAnchors->place(m_headers, QRect(1, 30, 695, 115), Anchors::TopLeftRight);
    pnDHnoms = buildNamesHeader(m_headers);
    pnDHclasse = buildClassesHeader(m_headers);
    pnDHcommu = buildCommunitiesHeader(m_headers);
    m_headers->addWidget(pnDHnoms);
    m_headers->addWidget(pnDHclasse);
    m_headers->addWidget(pnDHcommu);

    webqvl = new WebPane(QStringLiteral("webqvl"), pnD);
    anchors->place(webqvl, QRect(0, 145, 697, 661 - 145), Anchors::All);
    return pnD;
}

QWidget *TFWEB::buildNamesHeader(QWidget *parent) {
    QWidget *panel = makePanel(QStringLiteral("pnDHnoms"), parent, QColor(0, 128, 192));
    addImage(QStringLiteral("im03"), panel);
    auto *anchors = new Anchors(panel, QSize(695, 115));

    anchors->place(makeTitle(QStringLiteral("xlbNtitre"),
                             QStringLiteral("NOMS - REGISTRES A. G. FRANCE"), panel),
                   QRect(10, 4, 350, 17));
    const struct {
        const char *labelName, *caption, *comboName;
        int top, rows;
    } rows[] = {{"xlbN01", "Région :", "cbN11", 25, 20},
                {"xlbN02", "Registre :", "cbN12", 55, 20},
                {"xlbN03", "Nom :", "cbN13", 85, 30}};
    for (const auto &row : rows) {
        anchors->place(
            makeFieldLabel(QLatin1String(row.labelName), QString::fromUtf8(row.caption), panel),
            QRect(10, row.top + 2, 97, 18));
        addDropDown(QLatin1String(row.comboName), panel, QRect(110, row.top, 380, 22), row.rows,
                    Anchors::TopLeftRight);
    }
    auto *xlbN04 = makeOverlayLabel(QStringLiteral("xlbN04"), QStringLiteral("registre(s)"), panel,
                                    Qt::white, 10, false);
    anchors->place(xlbN04, QRect(501, 57, 180, 18), Anchors::TopRight);
    auto *xlbN05 = makeOverlayLabel(QStringLiteral("xlbN05"), QStringLiteral("noms"), panel,
                                    Qt::white, 10, false);
    anchors->place(xlbN05, QRect(501, 87, 180, 18), Anchors::TopRight);
    QToolButton *btNPrec = makeGlyphButton(QStringLiteral("btNPrec"), QStyle::SP_ArrowLeft, panel);
    anchors->place(btNPrec, QRect(631, 4, 26, 26), Anchors::TopRight);
    QToolButton *btNSuiv = makeGlyphButton(QStringLiteral("btNSuiv"), QStyle::SP_ArrowRight, panel);
    anchors->place(btNSuiv, QRect(661, 4, 26, 26), Anchors::TopRight);

    NamesWidgets w;
    w.cbN11 = dropDown(QStringLiteral("cbN11"));
    w.cbN12 = dropDown(QStringLiteral("cbN12"));
    w.cbN13 = dropDown(QStringLiteral("cbN13"));
    w.xlbN04 = xlbN04;
    w.xlbN05 = xlbN05;
    w.btNPrec = btNPrec;
    w.btNSuiv = btNSuiv;
    m_names = new NamesView(
        w, m_index, m_bases.content, [this](const QString &url) { webqvl->navigate(url); }, this);
    m_names->connectHandlers();
    return panel;
}

QWidget *TFWEB::buildClassesHeader(QWidget *parent) {
    QWidget *panel = makePanel(QStringLiteral("pnDHclasse"), parent, QColor(0, 130, 0));
    addImage(QStringLiteral("im01"), panel, QStringLiteral(":/pictures/header.png"));
    auto *anchors = new Anchors(panel, QSize(695, 115));

    anchors->place(makeTitle(QStringLiteral("xlbLtitre"),
                             QStringLiteral("CLASSES - REGISTRES A. G. FRANCE"), panel),
                   QRect(10, 4, 350, 17));
    anchors->place(makeFieldLabel(QStringLiteral("xlbL01"), QStringLiteral("Classe :"), panel),
                   QRect(10, 27, 97, 18));
    addDropDown(QStringLiteral("cbL11"), panel, QRect(110, 25, 380, 22), 20, Anchors::TopLeftRight);
    anchors->place(makeFieldLabel(QStringLiteral("xlbL02"), QStringLiteral("Sous-classe :"), panel),
                   QRect(10, 57, 97, 18));
    addDropDown(QStringLiteral("cbL12"), panel, QRect(110, 55, 380, 22), 20, Anchors::TopLeftRight);
    anchors->place(makeOverlayLabel(QStringLiteral("xlbL04"), QStringLiteral("sous-classe(s)"),
                                    panel, Qt::white, 10, false),
                   QRect(501, 57, 180, 18), Anchors::TopRight);

    const struct {
        const char *labelName, *caption, *comboName;
        int labelLeft, labelWidth, comboLeft;
    } row[] = {{"xlbL03", "Champ :", "cbL13", 40, 67, 110},
               {"xlbL05", "Tri 1 :", "cbL14", 206, 46, 255},
               {"xlbL06", "Tri 2 :", "cbL15", 350, 46, 400},
               {"xlbL07", "Tri 3 :", "cbL16", 494, 46, 545}};
    for (const auto &c : row) {
        anchors->place(
            makeFieldLabel(QLatin1String(c.labelName), QString::fromUtf8(c.caption), panel),
            QRect(c.labelLeft, 87, c.labelWidth, 18));
        addDropDown(QLatin1String(c.comboName), panel, QRect(c.comboLeft, 85, 90, 22), 20,
                    Anchors::TopLeft);
    }
    return panel;
}

QWidget *TFWEB::buildCommunitiesHeader(QWidget *parent) {
    QWidget *panel = makePanel(QStringLiteral("pnDHcommu"), parent, QColor(187, 94, 0));
    addImage(QStringLiteral("im02"), panel);
    auto *anchors = new Anchors(panel, QSize(695, 115));

    anchors->place(makeTitle(QStringLiteral("xlbOtitre"),
                             QStringLiteral("COMMUNAUTES - REGISTRES A. G. FRANCE"), panel),
                   QRect(10, 4, 350, 17));
    const struct {
        const char *labelName, *caption, *comboName;
        int top;
    } rows[] = {{"xlbO01", "Communauté :", "cbO11", 25},
                {"xlbO02", "Rubrique :", "cbO12", 55},
                {"xlbO03", "Villes :", "cbO13", 85}};
    for (const auto &row : rows) {
        anchors->place(
            makeFieldLabel(QLatin1String(row.labelName), QString::fromUtf8(row.caption), panel),
            QRect(10, row.top + 2, 97, 18));
        addDropDown(QLatin1String(row.comboName), panel, QRect(110, row.top, 380, 22), 20,
                    Anchors::TopLeftRight);
    }
    xlbO04 = makeOverlayLabel(QStringLiteral("xlbO04"), QStringLiteral("rubriques(s)"), panel,
                              Qt::white, 10, false);
    anchors->place(xlbO04, QRect(501, 57, 180, 18), Anchors::TopRight);
    return panel;
}

} // namespace orvanel
