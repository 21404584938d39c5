#include "app/about_panel.h"

#include "app/captions.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace orvanel {

AboutPanel::AboutPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("xtshAPRO"));

    QWidget *top = makePanel(QStringLiteral("pnGHapropos"), nullptr, QColor(247, 247, 247));
    top->setFixedHeight(110);
    (new StretchedImage(QStringLiteral("im_Apro"), top))
        ->setPicture(QPixmap(QStringLiteral(":/pictures/about_top.png")));

    auto *bv49 = new QFrame(top);
    bv49->setObjectName(QStringLiteral("bv49"));
    bv49->setFrameStyle(QFrame::Box | QFrame::Raised);
    // The box spans x 88 to 489 and y 7 to 64. The rows sit at y 13, 27 and 41 and are 15 high, so
    // the last ends at 56, inside the box.
    bv49->setGeometry(88, 7, 401, 57);

    // Each entry gives one row's texts, object names, y position and the field that keeps its
    // value label, so the loop builds all three rows alike.
    const struct {
        const char *caption, *captionName, *valueName;
        int top;
        QLabel *AboutPanel::*field;
    } rows[] = {{"Mémoire totale :", "xlb33", "lbPhysMem", 13, &AboutPanel::lbPhysMem},
                {"Mémoire disponible :", "xlb35", "lbFreeRes", 27, &AboutPanel::lbFreeRes},
                {"Mémoire utilisée :", "xlb37", "lbUseRes", 41, &AboutPanel::lbUseRes}};
    for (const auto &row : rows) {
        QLabel *caption =
            makeOverlayLabel(QLatin1String(row.captionName), QString::fromUtf8(row.caption), top,
                             Qt::white, 10, true, Qt::AlignRight | Qt::AlignVCenter);
        // Captions are right-aligned and end at x 266; values start at 276, leaving a 10-pixel
        // gap.
        caption->setGeometry(96, row.top, 170, 15);
        QLabel *value =
            makeOverlayLabel(QLatin1String(row.valueName), QString(), top, Qt::white, 10, true);
        // Inside the bevel (88-489), the widest figure "1,3422E+08 / 1,3422E+08 Mo" included.
        value->setGeometry(276, row.top, 208, 15);
        // The fields start as nullptr; this store is what lets setSystemInfo reach the labels.
        this->*(row.field) = value;
    }

    // Light red: pure red is hard to read on the navy picture.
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
    (new StretchedImage(QStringLiteral("im23"), body))
        ->setPicture(QPixmap(QStringLiteral(":/pictures/about_body.png")));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    // The top band has a fixed 110-pixel height; stretch 1 gives the body all the remaining
    // height.
    layout->addWidget(body, 1);
}

// The texts go to the labels as follows: version to lb39, load to the used-memory row, physical to
// the total row, and virt to the available row.
void AboutPanel::setSystemInfo(const SystemInfoTexts &t) {
    lb39->setText(t.version);
    lbUseRes->setText(t.load);
    lbPhysMem->setText(t.physical);
    lbFreeRes->setText(t.virt);
}

void AboutPanel::setAvailableVersion(const QString &version) {
    lbvvers->setText(version);
}

} // namespace orvanel
