// Draws every picture the program shows (header, banner, plate description, About tab,
// splash, window icon) and writes them as PNG files into the folder given on the command line.

#include "heraldry.h"
#include "textures.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTextStream>

#include <cstdio>
#include <functional>

using namespace orvanel::pictures;

namespace {

// gold is the base colour of every goldRule, and each call sets its own alpha.
const QColor gold(0xd4, 0xaa, 0x40);
const QColor inkBrown(0x4a, 0x2c, 0x12);

QFont serifFont(qreal pixelSize, bool bold, bool italic = false) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Drops the lowest bits of each channel: the large pictures then compress to a fraction of their
// size, and the mottling hides the steps.
void reduceDepth(QImage &image, int bits) {
    // For bits 6, (0xff << 2) & 0xff is 0xfc, which clears the two lowest bits of each colour
    // channel.
    const uint mask = (0xffu << (8 - bits)) & 0xffu;
    // Alpha keeps all its bits, so only colour precision drops.
    const QRgb keep = qRgba(mask, mask, mask, 0xff);
    for (int y = 0; y < image.height(); ++y) {
        // Reading a scan line as QRgb words matches 32-bit formats. Both callers pass Format_RGB32
        // images.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] &= keep;
    }
}

void fillVertical(QPainter &painter, const QRectF &area, const QColor &top, const QColor &middle,
                  const QColor &bottom) {
    // The gradient runs from the top edge to the bottom edge of area, with middle at half height.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(0.5, middle);
    gradient.setColorAt(1.0, bottom);
    painter.fillRect(area, gradient);
}

// Callers pass y values such as 0.5 or 112.5. A 1-wide pen centred on a half pixel covers exactly
// one pixel row, so the rule stays sharp under antialiasing.
void goldRule(QPainter &painter, qreal x1, qreal x2, qreal y, int alpha, qreal width = 1.0) {
    QColor color = gold;
    color.setAlpha(alpha);
    painter.setPen(QPen(color, width));
    painter.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// A shield drawn as a watermark: a faint field, a double outline and the charge, all in one
// translucent colour.
void paintGhostShield(QPainter &painter, const QRectF &rect, const QColor &color, Charge charge) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath outline = shieldPath(rect);
    QLinearGradient field(rect.topLeft(), rect.bottomLeft());
    field.setColorAt(0.0, QColor(120, 160, 240, 34));
    field.setColorAt(1.0, QColor(120, 160, 240, 8));
    painter.fillPath(outline, field);
    painter.setPen(QPen(color, 1.6));
    painter.drawPath(outline);
    // The inner outline is inset 5.5% of the width and 1.3 times that at the bottom, drawn at 60%
    // of the outer colour's alpha.
    const qreal inset = rect.width() * 0.055;
    QColor inner = color;
    inner.setAlphaF(color.alphaF() * 0.6);
    painter.setPen(QPen(inner, 0.8));
    painter.drawPath(shieldPath(rect.adjusted(inset, inset, -inset, -inset * 1.3)));
    // The charge box is 74% of the width, centred at 43% of the height. drawHeader passes
    // Charge::None, which gives an empty path, so nothing is filled.
    const qreal size = rect.width() * 0.74;
    const QRectF box(rect.center().x() - size / 2, rect.top() + rect.height() * 0.43 - size / 2,
                     size, size);
    painter.fillPath(chargePath(charge, box), color);
    painter.restore();
}

// Soft shadow under a shape: a few widening, fading strokes.
void paintSoftShadow(QPainter &painter, const QPainterPath &shape, const QPointF &offset,
                     int layers, int alpha) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(offset);
    // Layers are drawn widest first, with pen widths 2 × layers down to 2, each at alpha / layers.
    // The overlaps build up towards the shape. With 4 layers and alpha 150, each layer is 37 alpha
    // at widths 8, 6, 4 and 2.
    for (int i = layers; i >= 1; --i) {
        painter.setPen(QPen(QColor(0, 0, 0, alpha / layers), i * 2.0, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.setBrush(QColor(0, 0, 0, alpha / layers));
        painter.drawPath(shape);
    }
    painter.restore();
}

QImage drawHeader() {
    // The header is 695 x 115, opaque RGB32. Each layer painted below covers the previous one.
    const QRect area(0, 0, 695, 115);
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    fillVertical(painter, area, QColor(0x15, 0x33, 0x70), QColor(0x0f, 0x27, 0x5a),
                 QColor(0x0a, 0x1c, 0x44));
    paintMottle(painter, area, QColor(2, 8, 26), 46, 70, 11);
    paintDamask(painter, area, QColor(150, 185, 255, 15), 36);

    // Keep the middle, where the lists and labels sit, darker and plain.
    QLinearGradient calm(area.topLeft(), area.topRight());
    calm.setColorAt(0.0, QColor(0, 0, 0, 50));
    calm.setColorAt(0.45, QColor(0, 0, 0, 95));
    calm.setColorAt(0.78, QColor(0, 0, 0, 55));
    calm.setColorAt(1.0, QColor(0, 0, 0, 0));
    // The overlay darkens most at 45% of the width and fades to nothing at the right edge, where
    // the emblem sits.
    painter.fillRect(area, calm);

    // Emblem at the right edge, above the last list and clear of the labels: the arms with the
    // lion, muted so that it stays behind the text; a faint larger shield echoes it.
    paintGhostShield(painter, QRectF(560, -18, 118, 142), QColor(170, 195, 255, 26), Charge::None);
    const QRectF emblem(616, 5, 66, 79);
    paintSoftShadow(painter, shieldPath(emblem), QPointF(2, 2.5), 4, 150);
    ShieldStyle style;
    style.outlineWidth = 1.4;
    style.detailWidth = 0.7;
    style.outlineColor = QColor(0x08, 0x10, 0x24);
    style.rimColor = QColor(0xe4, 0xb8, 0x3a, 220);
    style.rimWidth = 1.2;
    paintShield(
        painter, emblem,
        Arms{tincture::azur, Ordinary::None, {}, Charge::Lion, tincture::orColor, Layout::Single},
        style);
    // This translucent dark fill over the finished shield, drawn after paintShield so it covers
    // the rim and outline as well, is what mutes the emblem.
    painter.fillPath(shieldPath(emblem), QColor(6, 14, 40, 70));

    goldRule(painter, 0, area.width(), 0.5, 90);
    goldRule(painter, 0, area.width(), 112.5, 80);
    // Two rules close the bottom edge: a faint one at 112.5 and a stronger one at 114.5.
    goldRule(painter, 0, area.width(), 114.5, 150);
    painter.end();
    return image;
}

QImage drawBanner() {
    const QRect area(0, 0, 1200, 41);
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    fillVertical(painter, area, QColor(0x16, 0x31, 0x6a), QColor(0x0f, 0x25, 0x55),
                 QColor(0x0a, 0x1b, 0x40));
    paintMottle(painter, area, QColor(2, 8, 26), 30, 60, 23);

    const qreal middle = 20.5;
    const qreal step = 40;
    // The loop runs while i × 40 < 1240, so i goes from 0 to 30 and the motif centres from 20 to
    // 1220. The last motif lies past the right edge, so the row never ends short.
    for (int i = 0; i * step < area.width() + step; ++i) {
        const qreal x = i * step + step / 2;
        if (i % 2 == 0) {
            const QPainterPath lozenge = lozengePath(QPointF(x, middle), 12, 11);
            // Only even i draw lozenges, and (i / 2) % 2 alternates their colour: i 0 is gules, i
            // 2 azure, i 4 gules again.
            QColor fill = (i / 2) % 2 == 0 ? tincture::gueules : tincture::azur;
            fill.setAlpha(120);
            painter.fillPath(lozenge, fill);
            painter.strokePath(lozenge, QPen(QColor(0xe4, 0xb8, 0x3a, 110), 1.0));
        } else {
            const qreal size = 15;
            painter.fillPath(fleurDeLisPath(QRectF(x - size / 2, middle - size / 2, size, size)),
                             QColor(0xe4, 0xb8, 0x3a, 120));
        }
        // Little roundels on the rules between motifs.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xe4, 0xb8, 0x3a, 110));
        // The roundels sit halfway between motifs, at y 4 and 37, each between a pair of rules
        // (1.5 and 6.5, 34.5 and 39.5).
        painter.drawEllipse(QPointF(x + step / 2, 4), 1.5, 1.5);
        painter.drawEllipse(QPointF(x + step / 2, 37), 1.5, 1.5);
    }
    goldRule(painter, 0, area.width(), 1.5, 130);
    goldRule(painter, 0, area.width(), 6.5, 60);
    goldRule(painter, 0, area.width(), 34.5, 60);
    goldRule(painter, 0, area.width(), 39.5, 130);
    painter.end();
    return image;
}

// The plate description panel, 200 high: shown with its aspect kept and
// cropped to the window's width, so it is drawn wide and carries no motif
// that the crop could cut in half where it matters.
QImage drawDescription() {
    // 1920 x 200. The depth reduction at the end keeps the PNG of this large image small.
    const QRect area(0, 0, 1920, 200);
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    fillVertical(painter, area, QColor(0x14, 0x2e, 0x64), QColor(0x0e, 0x22, 0x50),
                 QColor(0x0a, 0x19, 0x3e));
    paintMottle(painter, area, QColor(2, 8, 26), 52, 70, 71);
    paintDamask(painter, area, QColor(150, 185, 255, 13), 44);
    paintVignette(painter, area, 70);

    // A frieze along the top and the bottom edges: fleurs-de-lis and small
    // lozenges between gold rules, the middle left plain for the plate and
    // its text.
    const qreal step = 36;
    // Two friezes are centred at y 12 and 188, each between rules 9.5 above and below.
    // Fleurs-de-lis of 11 sit on even steps and lozenges on odd ones, with the same overshoot past
    // the right edge as the banner.
    for (const qreal middle : {12.0, 188.0}) {
        for (int i = 0; i * step < area.width() + step; ++i) {
            const qreal x = i * step + step / 2;
            if (i % 2 == 0) {
                const qreal size = 11;
                painter.fillPath(
                    fleurDeLisPath(QRectF(x - size / 2, middle - size / 2, size, size)),
                    QColor(0xe4, 0xb8, 0x3a, 110));
            } else {
                QColor fill = tincture::gueules;
                fill.setAlpha(110);
                painter.fillPath(lozengePath(QPointF(x, middle), 5, 5), fill);
            }
        }
        goldRule(painter, 0, area.width(), middle - 9.5, 110);
        goldRule(painter, 0, area.width(), middle + 9.5, 110);
    }
    goldRule(painter, 0, area.width(), 0.5, 150);
    goldRule(painter, 0, area.width(), 199.5, 150);
    painter.end();
    reduceDepth(image, 6);
    return image;
}

QImage drawAboutTop() {
    // 1000 x 110, with the rules at 107.5 and 109.5 closing the bottom.
    const QRect area(0, 0, 1000, 110);
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    fillVertical(painter, area, QColor(0x10, 0x22, 0x4c), QColor(0x0b, 0x19, 0x3a),
                 QColor(0x08, 0x12, 0x2c));
    paintMottle(painter, area, QColor(0, 4, 16), 44, 70, 31);
    paintDamask(painter, area, QColor(150, 185, 255, 11), 36);

    // The arms of the house, left of the memory figures.
    ShieldStyle style;
    style.outlineWidth = 1.6;
    style.detailWidth = 0.7;
    style.rimColor = QColor(0xe4, 0xb8, 0x3a);
    style.rimWidth = 1.0;
    const QRectF shield(26, 6, 50, 60);
    paintSoftShadow(painter, shieldPath(shield), QPointF(2, 2), 4, 140);
    // armsAt(0) is the same set of arms drawIcon paints.
    paintShield(painter, shield, armsAt(0), style);

    // Nothing else: the strip is stretched to the tab's width and carries
    // the memory figures and the contact lines, so any drawing further right
    // would be squeezed under them on narrow windows.
    goldRule(painter, 0, area.width(), 107.5, 90);
    goldRule(painter, 0, area.width(), 109.5, 160);
    painter.end();
    return image;
}

// arms is an index passed to armsAt. name and quality are UTF-8 text shown under the shield.
struct Entry {
    int arms;
    const char *name;
    const char *quality;
};

// Draws a heading, an ornamental rule, and six shields in three columns and two rows 180 apart,
// starting 62 below content's top, then the folio at the bottom. For a 360 x 412 page, columns are
// 120 wide, the second row's shields end 336 down, their quality lines reach 381, and the folio
// line starts at 394.
void paintRegisterPage(QPainter &painter, const QRectF &content, const QString &heading,
                       const Entry (&entries)[6], const QString &folio) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor ink = inkBrown;
    painter.setPen(ink);
    painter.setFont(serifFont(21, false, true));
    painter.drawText(QRectF(content.left(), content.top(), content.width(), 30), Qt::AlignCenter,
                     heading);
    // Ornamental rule: two lines and a lozenge.
    const qreal ruleY = content.top() + 40;
    const qreal cx = content.center().x();
    painter.setPen(QPen(QColor(0x6a, 0x44, 0x1c, 200), 1.0));
    painter.drawLine(QPointF(cx - 120, ruleY), QPointF(cx - 10, ruleY));
    painter.drawLine(QPointF(cx + 10, ruleY), QPointF(cx + 120, ruleY));
    QPainterPath lozenge;
    lozenge.moveTo(cx, ruleY - 5);
    lozenge.lineTo(cx + 6, ruleY);
    lozenge.lineTo(cx, ruleY + 5);
    lozenge.lineTo(cx - 6, ruleY);
    lozenge.closeSubpath();
    painter.fillPath(lozenge, QColor(0x8c, 0x1a, 0x1a));

    ShieldStyle style;
    style.outlineWidth = 1.4;
    style.detailWidth = 0.7;
    style.outlineColor = QColor(0x2a, 0x1a, 0x0c);
    const qreal shieldWidth = 78, shieldHeight = 94;
    const qreal columnWidth = content.width() / 3;
    for (int i = 0; i < 6; ++i) {
        const int column = i % 3, row = i / 3;
        const qreal centreX = content.left() + columnWidth * (column + 0.5);
        const qreal top = content.top() + 62 + row * 180;
        const QRectF rect(centreX - shieldWidth / 2, top, shieldWidth, shieldHeight);
        paintSoftShadow(painter, shieldPath(rect), QPointF(1.5, 2), 3, 60);
        paintShield(painter, rect, armsAt(entries[i].arms), style);
        painter.setPen(ink);
        // The text column is 12 wider than the shield column so a long name can overhang by 6 on
        // each side. Only its left and width are used.
        const QRectF textColumn(centreX - columnWidth / 2 - 6, 0, columnWidth + 12, 0);
        painter.setFont(serifFont(13, true));
        painter.drawText(QRectF(textColumn.left(), top + shieldHeight + 9, textColumn.width(), 20),
                         Qt::AlignCenter, QString::fromUtf8(entries[i].name));
        painter.setPen(QColor(0x6a, 0x48, 0x26));
        painter.setFont(serifFont(11, false, true));
        painter.drawText(QRectF(textColumn.left(), top + shieldHeight + 27, textColumn.width(), 18),
                         Qt::AlignCenter, QString::fromUtf8(entries[i].quality));
    }
    painter.setPen(QColor(0x6a, 0x48, 0x26));
    painter.setFont(serifFont(12, false, true));
    painter.drawText(QRectF(content.left(), content.bottom() - 18, content.width(), 18),
                     Qt::AlignCenter, folio);
    painter.restore();
}

QImage drawAboutBody() {
    // 1000 x 560. The cover, page edges, pages, fold, frames, register pages and ribbon are
    // painted in that order, each over the last.
    const QRect area(0, 0, 1000, 560);
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    fillVertical(painter, area, QColor(0x10, 0x22, 0x4c), QColor(0x0c, 0x1b, 0x3e),
                 QColor(0x08, 0x12, 0x2c));
    paintMottle(painter, area, QColor(0, 4, 16), 60, 70, 41);
    paintDamask(painter, area, QColor(150, 185, 255, 11), 40);
    paintVignette(painter, area, 120);

    // Binding.
    const QRectF cover(52, 26, 896, 510);
    QPainterPath coverPath;
    coverPath.addRoundedRect(cover, 8, 8);
    paintSoftShadow(painter, coverPath, QPointF(4, 8), 8, 200);
    QLinearGradient leather(cover.topLeft(), cover.bottomLeft());
    leather.setColorAt(0.0, QColor(0x6e, 0x1c, 0x24));
    leather.setColorAt(1.0, QColor(0x4a, 0x10, 0x16));
    painter.fillPath(coverPath, leather);
    paintMottle(painter, cover.toAlignedRect(), QColor(20, 0, 4), 24, 50, 43);
    painter.setPen(QPen(QColor(0xd4, 0xaa, 0x40, 170), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(cover.adjusted(5, 5, -5, -5), 5, 5);

    // Page block: the edges of the leaves under each open page.
    const qreal gutter = 500;
    // Leaves are painted from the back (5) to the front (1). Each is shifted outwards and down by
    // d = 1.6 × leaf and darkened by 100 + 6 × leaf percent, so leaf 5 uses darker(130).
    for (int leaf = 5; leaf >= 1; --leaf) {
        const qreal d = leaf * 1.6;
        QColor edge = QColor(0xd8, 0xc4, 0x94).darker(100 + leaf * 6);
        QPainterPath left;
        left.moveTo(72 - d, 44 + d * 0.4);
        left.quadTo(300, 38 + d * 0.4, gutter, 52);
        left.lineTo(gutter, 514 + d);
        left.quadTo(300, 506 + d, 72 - d, 512 + d);
        left.closeSubpath();
        painter.fillPath(left, edge);
        // The transform maps x to 2 × gutter - x, here 1000 - x, which reflects the left shape
        // onto the right side of the gutter.
        painter.fillPath(QTransform(-1, 0, 0, 1, 2 * gutter, 0).map(left), edge);
    }

    QPainterPath leftPage;
    leftPage.moveTo(72, 44);
    leftPage.quadTo(300, 36, gutter, 52);
    leftPage.lineTo(gutter, 514);
    leftPage.quadTo(300, 504, 72, 510);
    leftPage.closeSubpath();
    const QPainterPath rightPage = QTransform(-1, 0, 0, 1, 2 * gutter, 0).map(leftPage);
    paintParchment(painter, leftPage, 51);
    paintParchment(painter, rightPage, 53);

    // The fold: shadow deepening towards the gutter on both pages.
    QLinearGradient foldLeft(gutter - 70, 0, gutter, 0);
    foldLeft.setColorAt(0.0, QColor(60, 35, 10, 0));
    foldLeft.setColorAt(1.0, QColor(60, 35, 10, 120));
    painter.fillPath(leftPage, foldLeft);
    QLinearGradient foldRight(gutter, 0, gutter + 70, 0);
    foldRight.setColorAt(0.0, QColor(60, 35, 10, 130));
    foldRight.setColorAt(1.0, QColor(60, 35, 10, 0));
    painter.fillPath(rightPage, foldRight);
    painter.setPen(QPen(QColor(60, 35, 10, 160), 1.0));
    painter.drawLine(QPointF(gutter, 52), QPointF(gutter, 514));

    // Ruled frame of each page.
    painter.setPen(QPen(QColor(0x8c, 0x1a, 0x1a, 110), 1.0));
    // The page frames lie 8 pixels outside the content rectangles passed to paintRegisterPage
    // below.
    painter.drawRect(QRectF(96, 64, 376, 428));
    painter.drawRect(QRectF(528, 64, 376, 428));

    // The first number of each entry picks the arms from armsAt's table.
    static const Entry left[6] = {
        {0, "de Montaigu", "chevalier"},      {2, "Le Febvre", "avocat au présidial"},
        {3, "de Kerlan", "écuyer"},           {9, "Aubert", "marchand bourgeois"},
        {6, "de Vaux", "seigneur de Préaux"}, {10, "Rochemaure", "notaire royal"},
    };
    static const Entry right[6] = {
        {1, "de Castelnau", "baron"},        {5, "Bréval", "conseiller du roi"},
        {7, "du Plessis", "écuyer"},         {4, "Gaultier", "maître chirurgien"},
        {12, "de Saint-Aignan", "chanoine"}, {14, "Mareuil", "échevin"},
    };
    paintRegisterPage(painter, QRectF(104, 72, 360, 412), QStringLiteral("Province de Touraine"),
                      left, QStringLiteral("fol. 12"));
    paintRegisterPage(painter, QRectF(536, 72, 360, 412), QStringLiteral("Province de Guyenne"),
                      right, QStringLiteral("fol. 13"));

    // Ribbon marker hanging from the fold.
    QPainterPath ribbon;
    ribbon.moveTo(gutter + 4, 44);
    ribbon.lineTo(gutter + 15, 44);
    ribbon.cubicTo(gutter + 14, 250, gutter + 34, 400, gutter + 36, 548);
    ribbon.lineTo(gutter + 30, 541);
    ribbon.lineTo(gutter + 24, 550);
    ribbon.cubicTo(gutter + 22, 400, gutter + 3, 250, gutter + 4, 44);
    ribbon.closeSubpath();
    paintSoftShadow(painter, ribbon, QPointF(2, 1), 3, 90);
    QLinearGradient silk(gutter + 4, 0, gutter + 36, 0);
    silk.setColorAt(0.0, QColor(0x7a, 0x0c, 0x1c));
    silk.setColorAt(0.5, QColor(0xb8, 0x1c, 0x30));
    silk.setColorAt(1.0, QColor(0x6a, 0x08, 0x16));
    painter.fillPath(ribbon, silk);
    painter.end();
    reduceDepth(image, 6);
    return image;
}

QImage drawSplash() {
    const QRect area(0, 0, 370, 70);
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    fillVertical(painter, area, QColor(0x16, 0x32, 0x6c), QColor(0x10, 0x26, 0x58),
                 QColor(0x0b, 0x1c, 0x46));
    paintMottle(painter, area, QColor(2, 8, 26), 30, 60, 61);
    paintDamask(painter, area, QColor(150, 185, 255, 14), 30);

    // The title is turned into a path so it can take the gold gradient fill and the soft shadow
    // like any shape.
    QFont title = serifFont(27, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QLinearGradient goldText(0, 10, 0, 38);
    goldText.setColorAt(0.0, QColor(0xf6, 0xdc, 0x86));
    goldText.setColorAt(1.0, QColor(0xc4, 0x92, 0x24));
    QPainterPath name;
    name.addText(QPointF(14, 37), title, QStringLiteral("ORVANEL"));
    paintSoftShadow(painter, name, QPointF(1.5, 1.5), 2, 160);
    painter.fillPath(name, goldText);
    goldRule(painter, 14, 186, 44.5, 150);

    ShieldStyle style;
    style.outlineWidth = 1.2;
    style.detailWidth = 0.55;
    style.rimColor = QColor(0xe4, 0xb8, 0x3a);
    style.rimWidth = 0.8;
    // Indexes into armsAt for the five small shields, left to right.
    const int picks[] = {1, 5, 0, 7, 14};
    for (int i = 0; i < 5; ++i) {
        // Shields of 28 x 34 are placed 32 apart, from x 204 to 360, inside the 200 to 364 rule
        // below them.
        const QRectF rect(204 + i * 32, 14, 28, 34);
        paintSoftShadow(painter, shieldPath(rect), QPointF(1.5, 2), 3, 120);
        paintShield(painter, rect, armsAt(picks[i]), style);
    }
    goldRule(painter, 200, 364, 56.5, 110);
    painter.end();
    return image;
}

// The shield is drawn on a 256-unit square scaled to the size asked for; below 256 pixels the
// strokes keep at least a pixel or so, or the outline and the rim fade out at menu sizes.
QImage drawIcon(int size) {
    // The icon background is transparent ARGB. The scale makes the 256-unit design fill size
    // pixels.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal unitsPerPixel = 256.0 / size;
    painter.scale(1 / unitsPerPixel, 1 / unitsPerPixel);
    ShieldStyle style;
    // Widths are in design units. At size 16 one pixel is 16 units, so the outline is max(9, 16) =
    // 16 units, one pixel. At 256 it stays 9 units, or 9 pixels.
    style.outlineWidth = qMax(9.0, 1.0 * unitsPerPixel);
    style.outlineColor = QColor(0x10, 0x16, 0x28);
    style.detailWidth = qMax(2.2, 0.5 * unitsPerPixel);
    style.rimColor = QColor(0xe4, 0xb8, 0x3a);
    style.rimWidth = qMax(5.0, 0.8 * unitsPerPixel);
    // The 196 x 236 shield, close to 5:6, is centred across the 256 square (30 + 196 + 30) and
    // runs from 10 to 246 vertically.
    paintShield(painter, QRectF(30, 10, 196, 236), armsAt(0), style);
    painter.end();
    return image;
}

bool writePng(const QImage &image, const QString &path, QTextStream &err) {
    QImageWriter writer(path, "png");
    writer.setQuality(0); // strongest compression; PNG stays lossless
    if (!writer.write(image)) {
        // A failed write is reported with the writer's message and returns false. Callers carry on
        // with the other files.
        err << "orvanel-pictures: cannot write " << path << ": " << writer.errorString() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[]) {
    // Defaults to the offscreen platform so the tool runs without a display. A platform already
    // set in the environment is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication is needed for the fonts used in the text and title paths.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // --icons: the desktop icon at the sizes of the hicolor theme, icon-SIZE.png each.
    const bool icons = args.size() == 3 && args.at(1) == QLatin1String("--icons");
    if (args.size() != 2 && !icons) {
        err << "usage: orvanel-pictures OUTDIR\n"
               "       orvanel-pictures --icons OUTDIR\n";
        return 2;
    }
    const QDir dir(args.last());
    // mkpath also creates any missing parent folders.
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        err << "orvanel-pictures: cannot create " << dir.path() << '\n';
        return 1;
    }
    if (icons) {
        bool ok = true;
        // Every size is attempted even after a failure, and the exit status is 1 if any write
        // failed.
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            const QString path = dir.filePath(QStringLiteral("icon-%1.png").arg(size));
            if (writePng(drawIcon(size), path, err))
                out << path << ' ' << size << 'x' << size << '\n';
            else
                ok = false;
        }
        return ok ? 0 : 1;
    }
    // Each output name is paired with the function that draws it. icon.png is the 256-pixel icon.
    const std::pair<const char *, std::function<QImage()>> pictures[] = {
        {"header.png", drawHeader},           {"banner.png", drawBanner},
        {"about_top.png", drawAboutTop},      {"about_body.png", drawAboutBody},
        {"splash.png", drawSplash},           {"icon.png", [] { return drawIcon(256); }},
        {"description.png", drawDescription},
    };
    bool ok = true;
    // Each picture is drawn only when its turn comes. A failed write does not stop the rest, but
    // makes the exit status 1.
    for (const auto &[name, draw] : pictures) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const QImage image = draw();
        if (writePng(image, path, err))
            out << path << ' ' << image.width() << 'x' << image.height() << '\n';
        else
            ok = false;
    }
    return ok ? 0 : 1;
}
