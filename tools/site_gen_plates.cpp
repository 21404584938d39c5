/*
 * Draws the image plates of the register view and encodes them as JPEG. renderPlate calls
 * drawPlate, which paints a parchment ground, the register label and plate number, and then a grid
 * of cells, each holding a random shield from drawShield with the entry's name and complement
 * below it. Every random choice comes from one Random stream seeded from the site seed and the
 * plate code. The order of the draws inside drawPlate, drawParchment and drawShield therefore
 * fixes the picture: moving or adding a call changes every later shield. encodeJpeg turns both the
 * full page and its scaled thumbnail into bytes.
 */
#include "tools/site_gen_plates.h"

#include "tools/site_gen_font.h"
#include "tools/site_gen_random.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <turbojpeg.h>

#include <algorithm>
#include <stdexcept>

namespace orvanel::site {

namespace {

// A painting colour tagged with its heraldic class; drawShield takes the field from one of the two
// tables below and the charge from the other.
struct Tincture {
    QColor color;
    bool metal;
};

// Azur, gueules, sinople, sable, pourpre; or, argent.
const Tincture kColours[] = {{QColor(0x1f, 0x4f, 0xa8), false},
                             {QColor(0xc0, 0x26, 0x2d), false},
                             {QColor(0x2e, 0x7d, 0x32), false},
                             {QColor(0x1a, 0x1a, 0x1a), false},
                             {QColor(0x7b, 0x2f, 0x6e), false}};
const Tincture kMetals[] = {{QColor(0xe0, 0xb4, 0x2e), true}, {QColor(0xec, 0xef, 0xf1), true}};

const QColor kInk(0x3b, 0x2a, 0x17);

// The eight charges drawShield picks from; its below(8) relies on there being exactly eight of
// them, in this order.
enum class Ordinary { Fess, Pale, Bend, Chevron, Cross, Chief, Saltire, Bordure };

// Flat top, straight sides down to half height, then two quadratic curves that meet at the bottom
// centre of r.
QPainterPath shieldPath(const QRectF &r) {
    QPainterPath p;
    p.moveTo(r.topLeft());
    p.lineTo(r.topRight());
    p.lineTo(r.right(), r.top() + r.height() * 0.5);
    p.quadTo(r.right(), r.top() + r.height() * 0.85, r.center().x(), r.bottom());
    p.quadTo(r.left(), r.top() + r.height() * 0.85, r.left(), r.top() + r.height() * 0.5);
    p.closeSubpath();
    return p;
}

// Each call takes exactly four draws from rnd, whatever shield results: the percent, two tincture
// indexes and the ordinary.
void drawShield(QPainter &painter, const QRectF &r, Random &rnd) {
    // Metal on colour or colour on metal, as the rule of tinctures wants.
    const bool metalField = rnd.percent(40);
    const Tincture field = metalField ? kMetals[rnd.below(2)] : kColours[rnd.below(5)];
    const Tincture charge = metalField ? kColours[rnd.below(5)] : kMetals[rnd.below(2)];
    const auto ordinary = Ordinary(rnd.below(8));

    const QPainterPath outline = shieldPath(r);
    painter.save();
    // Clipping to the outline lets every charge below be drawn as a plain rectangle, band or line
    // that runs past the shield's edges.
    painter.setClipPath(outline);
    painter.fillRect(r, field.color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(charge.color);
    const qreal w = r.width(), h = r.height();
    // The charge width scales with the shield: a shield 164 pixels wide gets bands of 51.25
    // pixels.
    const qreal band = w / 3.2;
    switch (ordinary) {
    case Ordinary::Fess:
        painter.drawRect(QRectF(r.left(), r.top() + h * 0.36, w, band));
        break;
    case Ordinary::Pale:
        painter.drawRect(QRectF(r.center().x() - band / 2, r.top(), band, h));
        break;
    case Ordinary::Bend: {
        QPainterPath bend;
        bend.moveTo(r.left(), r.top());
        bend.lineTo(r.left() + band * 0.8, r.top());
        bend.lineTo(r.right(), r.bottom() - band * 0.8);
        bend.lineTo(r.right(), r.bottom());
        bend.lineTo(r.right() - band * 0.8, r.bottom());
        bend.lineTo(r.left(), r.top() + band * 0.8);
        bend.closeSubpath();
        painter.drawPath(bend);
        break;
    }
    case Ordinary::Chevron: {
        QPainterPath chevron;
        const qreal apexY = r.top() + h * 0.3;
        chevron.moveTo(r.left(), r.top() + h * 0.8);
        chevron.lineTo(r.center().x(), apexY);
        chevron.lineTo(r.right(), r.top() + h * 0.8);
        chevron.lineTo(r.right(), r.top() + h * 0.8 + band * 0.9);
        chevron.lineTo(r.center().x(), apexY + band * 0.9);
        chevron.lineTo(r.left(), r.top() + h * 0.8 + band * 0.9);
        chevron.closeSubpath();
        painter.drawPath(chevron);
        break;
    }
    case Ordinary::Cross:
        painter.drawRect(QRectF(r.center().x() - band / 2.4, r.top(), band / 1.2, h));
        painter.drawRect(QRectF(r.left(), r.top() + h * 0.3, w, band / 1.2));
        break;
    case Ordinary::Chief:
        painter.drawRect(QRectF(r.left(), r.top(), w, h * 0.3));
        break;
    case Ordinary::Saltire: {
        QPen pen(charge.color, band / 1.3);
        painter.setPen(pen);
        painter.drawLine(r.topLeft(), QPointF(r.right(), r.bottom()));
        painter.drawLine(r.topRight(), QPointF(r.left(), r.bottom()));
        break;
    }
    case Ordinary::Bordure: {
        // The pen is centred on the outline while the clip is still active, so only its inner half
        // shows as the border.
        QPen pen(charge.color, band / 1.6);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
        break;
    }
    }
    // The clip is restored away before the ink outline, so that stroke is not cut in half.
    painter.restore();
    painter.setPen(QPen(kInk, qMax<qreal>(1.5, w / 60)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void drawParchment(QPainter &painter, const QRectF &page, Random &rnd) {
    painter.fillRect(page, QColor(0xef, 0xe3, 0xc4));
    // A few faint stains, so that no two plates look alike.
    for (int i = 0; i < 5; ++i) {
        // Each stain takes four draws: x, y, radius and alpha.
        const QPointF c(page.left() + rnd.below(int(page.width())),
                        page.top() + rnd.below(int(page.height())));
        // The radius runs from 0.15 to 0.44 of the page width, which is 120 to 352 pixels on an
        // 800-wide page.
        const qreal radius = page.width() * (0.15 + rnd.below(30) / 100.0);
        QRadialGradient g(c, radius);
        g.setColorAt(0, QColor(0xc9, 0xa8, 0x6a, 40 + rnd.below(30)));
        g.setColorAt(1, QColor(0xc9, 0xa8, 0x6a, 0));
        // Only the stain's own square: filling the whole page five times is slow.
        painter.fillRect(
            QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius).intersected(page), g);
    }
    painter.setPen(QPen(QColor(0x8a, 0x5a, 0x2b), 3));
    painter.setBrush(Qt::NoBrush);
    // A thick outer frame and a thin inner one, 14 and 20 pixels in from the edge.
    painter.drawRect(page.adjusted(14, 14, -14, -14));
    painter.setPen(QPen(QColor(0x8a, 0x5a, 0x2b), 1));
    painter.drawRect(page.adjusted(20, 20, -20, -20));
}

} // namespace

QImage drawPlate(const SiteModel &model, const Plate &plate, std::uint64_t seed) {
    // Page and spread shaped so that their thumbnails, at the widths of the
    // model, stay within 130 pixels of height (a cell's 140 less its margins).
    const int width = plate.landscape ? 1100 : 800;
    const int height = plate.landscape ? 640 : 940;
    QImage image(width, height, QImage::Format_RGB32);
    // Each plate draws from its own stream, so changing one never shifts the others.
    std::uint64_t codeHash = 0xcbf29ce484222325ull; // FNV-1a: stable across Qt versions
    // The hash runs over the UTF-16 code units of the code, so two plates with different codes get
    // different streams under the same seed.
    for (const QChar c : plate.code)
        codeHash = (codeHash ^ c.unicode()) * 0x100000001b3ull;
    Random rnd(seed ^ codeHash);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF page(0, 0, width, height);
    drawParchment(painter, page, rnd);

    const Register &reg = model.registers[plate.registerIndex];
    const QString number = QStringLiteral("Planche ") + plate.code.mid(3);
    const DotFont small(2);
    // The plate number is right-aligned, ending 40 pixels from the right edge.
    const qreal numberLeft = width - 40 - small.width(number);
    small.draw(painter, QPointF(numberLeft, 42), number, kInk);
    // A long register label is drawn smaller rather than over the plate number.
    qreal dot = 3;
    // The label may run up to 24 pixels before the number; it shrinks in steps of 0.25 down to
    // 1.5, so at most six steps.
    while (dot > 1.5 && 40 + DotFont(dot).width(reg.label) > numberLeft - 24)
        dot -= 0.25;
    // Smaller text moves down by 7 pixels per unit of size lost, so with dot 2 the label is drawn
    // at y 45.
    DotFont(dot).draw(painter, QPointF(40, 38 + (3 - dot) * 7), reg.label, kInk);

    const int n = int(plate.entries.size());
    // Up to three columns and as many rows as needed: seven entries give three columns and three
    // rows.
    const int columns = qMin(n, 3);
    const int rows = (n + columns - 1) / columns;
    const qreal top = 80, bottom = height - 40;
    const qreal cellW = (width - 80.0) / columns;
    // At least two rows of height are assumed, so a plate with a single row does not get shields
    // twice as tall; a portrait plate with three rows gives 820 / 3, about 273 pixels per cell,
    // and cells 240 wide.
    const qreal cellH = (bottom - top) / qMax(rows, 2);
    const DotFont nameFont(2), complementFont(1.5);
    for (int i = 0; i < n; ++i) {
        const NameEntry &e = model.names[plate.entries[i]];
        const qreal cx = 40 + cellW * (i % columns + 0.5);
        const qreal cy = top + cellH * (i / columns);
        // Room under the shield for three lines of name and three of complement.
        const qreal textRoom =
            12 + 14 + 3 * nameFont.lineHeight() + 3 * complementFont.lineHeight();
        // The shield takes the smallest of three heights: 55 percent of the cell, what the text
        // leaves, and 220 pixels. In a cell 273 pixels high, the first bound gives about 150.
        const qreal shieldH = std::min({cellH * 0.55, cellH - textRoom, 220.0});
        const qreal shieldW = shieldH * 0.82;
        drawShield(painter, QRectF(cx - shieldW / 2, cy + 12, shieldW, shieldH), rnd);
        qreal y = cy + 12 + shieldH + 14;
        const qreal textW = cellW - 24;
        QStringList nameLines = nameFont.wrap(e.name, textW);
        // More than three name lines are cut to three, and the last one is marked with an
        // ellipsis; the complement lines below are cut to three without a mark.
        if (nameLines.size() > 3) {
            nameLines = nameLines.mid(0, 3);
            nameLines.last() += QStringLiteral(" …");
        }
        for (const QString &line : nameLines) {
            nameFont.draw(painter, QPointF(cx - nameFont.width(line) / 2, y), line, kInk);
            y += nameFont.lineHeight();
        }
        for (const QString &line : complementFont.wrap(e.complement, textW).mid(0, 3)) {
            complementFont.draw(painter, QPointF(cx - complementFont.width(line) / 2, y), line,
                                QColor(0x6b, 0x4f, 0x2a));
            y += complementFont.lineHeight();
        }
    }
    painter.end();
    return image;
}

PlateImages renderPlate(const SiteModel &model, const Plate &plate, std::uint64_t seed) {
    const QImage full = drawPlate(model, plate, seed);
    // The thumbnail keeps the page's proportions: an 800 x 940 page at thumbnail width 100 gives
    // qRound(117.5) = 118 pixels of height.
    const int thumbHeight = qRound(double(full.height()) * plate.thumbnailWidth / full.width());
    const QImage thumb = full.scaled(plate.thumbnailWidth, thumbHeight, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    // The thumbnail is encoded at quality 85 and the full page at 78.
    return {encodeJpeg(thumb, 85), encodeJpeg(full, 78)};
}

QByteArray encodeJpeg(const QImage &source, int quality) {
    // tjCompress2 is told the pixels are laid out as RGB32, so any other format is converted
    // first.
    const QImage image = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    tjhandle handle = tjInitCompress();
    if (!handle)
        throw std::runtime_error("TurboJPEG: cannot create a compressor");
    unsigned char *jpeg = nullptr;
    unsigned long size = 0;
    // RGB32 is 0xffRRGGBB in memory order B, G, R, X on little-endian machines.
    const int format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    // bytesPerLine is passed as the pitch, so any row padding in the QImage is skipped; the image
    // uses 4:2:0 subsampling and no flags.
    const int rc = tjCompress2(handle, image.constBits(), image.width(), int(image.bytesPerLine()),
                               image.height(), format, &jpeg, &size, TJSAMP_420, quality, 0);
    if (rc != 0) {
        // The message is read before the handle is destroyed, because tjGetErrorStr2 reads it from
        // that handle.
        const std::string message = tjGetErrorStr2(handle);
        tjFree(jpeg);
        tjDestroy(handle);
        throw std::runtime_error("TurboJPEG: " + message);
    }
    // The bytes are copied out of TurboJPEG's buffer, which is then released with tjFree.
    QByteArray bytes(reinterpret_cast<const char *>(jpeg), qsizetype(size));
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

} // namespace orvanel::site
