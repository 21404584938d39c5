/*
 * Shows one chosen plate in the detail panel: its description in a read-only text box and two JPEG
 * images drawn at their own size, fetched from the plate image service. The free functions turn
 * one row of PlateRows into text (the register label read from the code, the name and the
 * complement), and plateEntry gathers these into a PlateEntry. ImageEtMemoN, L and O check the
 * index, build the entry for their view and pass it to showPlate, which replaces the text before
 * fetching the thumbnail and then the full-size image. setImages must have been called first, or
 * showPlate throws.
 */
#include "plates/plate_detail.h"

#include "plates/grid_geometry.h"
#include "plates/plate_images.h"
#include "plates/scaled_decode.h"
#include "ui/widgets.h"

#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace orvanel {

PlateImage::PlateImage(const QString &name, QWidget *parent) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The label is resized to the decoded picture, or to 0 x 0 when the body is empty or does not
// decode, so nothing shows in its place; update() asks for the repaint that draws it.
void PlateImage::showJpeg(const QByteArray &body) {
    m_picture = QImage(); // no view of the pixels while they are written over
    m_picture = decodeJpegInto(body, m_pixels);
    resize(m_picture.isNull() ? QSize(0, 0) : m_picture.size());
    update();
}

// Copies only the exposed rectangle, at the same place, so the picture is drawn pixel for pixel
// without scaling; QLabel's own painting is never called, so the label draws nothing else.
void PlateImage::paintEvent(QPaintEvent *event) {
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), m_picture, event->rect());
}

// The label's own handling runs first; for the full-size image PlateDetail forwards this signal as
// fullSizeDoubleClicked.
void PlateImage::mouseDoubleClickEvent(QMouseEvent *event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// Accepting the event keeps it from reaching the parent, so only the menu the signal asks for
// appears.
void PlateImage::contextMenuEvent(QContextMenuEvent *event) {
    emit menuAsked(event->globalPos());
    event->accept();
}

// An empty body returns a null image at once, without reaching the decoder.
QImage decodeThumbnail(const QByteArray &body) {
    if (body.isEmpty())
        return QImage();
    return decodeJpegScaled(body, 1).image;
}

namespace {

// Characters 2 and 3 of the code as the register entry they designate.
const eNrrn *registerOf(const QString &code, const zNrrn &registers) {
    // The characters at indexes 1 and 2 are read as a number from 1 up to the table's size: code
    // "A03..." gives 3 and so registers[2], while "A00...", a non-numeric pair or a code under
    // three characters gives nullptr.
    bool ok = false;
    const int m = code.mid(1, 2).toInt(&ok);
    if (!ok || code.size() < 3 || m < 1 || m > registers.size())
        return nullptr;
    return &registers[m - 1];
}

// "Dupont" with complement "fils" gives "Dupont, fils"; an empty complement leaves the text
// unchanged.
QString withComplement(QString text, const QString &complement) {
    if (!complement.isEmpty())
        text += QStringLiteral(", ") + complement;
    return text;
}

// n must also lie inside the name and complement lists, because the description functions index
// them directly.
void checkIndex(const PlateRows &rows, int n) {
    if (n < 0 || n >= rows.size() || n >= rows.noms.size() || n >= rows.hint.size())
        throw PlateImageError("Cette planche n'existe pas dans la liste.");
}

} // namespace

// Precondition: n is valid in imag, noms and hint. With a register entry the result reads label,
// name, complement, joined by ", ".
QString namesPlateDescription(const PlateRows &rows, int n, const zNrrn &registers) {
    const QString name = withComplement(rows.noms[n], rows.hint[n]);
    if (const eNrrn *entry = registerOf(rows.imag[n], registers))
        return entry->ngi + QStringLiteral(", ") + name;
    return name;
}

QString platePlainDescription(const PlateRows &rows, int n) {
    return withComplement(rows.noms[n], rows.hint[n]);
}

QString registerLabelOf(const QString &code, const zNrrn &registers) {
    const eNrrn *entry = registerOf(code, registers);
    return entry ? entry->ngi : QString();
}

// An out-of-range n gives an all-empty entry. Name and complement use value(), which gives an
// empty string for a missing index, and the description is built only when both lists reach n, so
// shorter lists leave it empty instead of failing.
PlateEntry plateEntry(const PlateRows &rows, int n, View view, const zNrrn &registers) {
    PlateEntry plate;
    if (n < 0 || n >= rows.size())
        return plate;
    plate.code = rows.imag[n];
    plate.name = rows.noms.value(n);
    plate.complement = rows.hint.value(n);
    plate.registerLabel = registerLabelOf(plate.code, registers);
    if (n < rows.noms.size() && n < rows.hint.size())
        plate.description = view == View::Names ? namesPlateDescription(rows, n, registers)
                                                : platePlainDescription(rows, n);
    return plate;
}

// Grey panel, background image first so the other children lie over it; the thumbnail and
// full-size image sit at fixed positions, the description is placed through Anchors with
// TopLeftRight.
PlateDetail::PlateDetail(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnDescr"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(205, 205, 205));
    setPalette(p);
    im06 = new StretchedImage(QStringLiteral("im06"), this);

    auto *anchors = new Anchors(this, QSize(1204, 200));
    imminiat = new PlateImage(QStringLiteral("imminiat"), this);
    imminiat->move(6, 4);
    imlivre = new PlateImage(QStringLiteral("imlivre"), this);
    imlivre->move(228, 4);
    imlivre->setToolTip(QStringLiteral("Double-clic : lire la planche en grand ; clic droit : "
                                       "copier la référence, enregistrer, imprimer"));
    connect(imlivre, &PlateImage::doubleClicked, this, &PlateDetail::fullSizeDoubleClicked);
    connect(imlivre, &PlateImage::menuAsked, this, [this](QPoint at) {
        // Before any plate has been shown the code is empty, and a right-click asks for no menu.
        if (!m_plate.code.isEmpty())
            emit fullSizeMenuAsked(at);
    });
    nomDet = new QPlainTextEdit(this);
    nomDet->setObjectName(QStringLiteral("nomDet"));
    nomDet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    nomDet->setReadOnly(true);
    nomDet->setAccessibleName(QStringLiteral("Description de la planche"));
    anchors->place(nomDet, QRect(912, 12, 275, 133), Anchors::TopLeftRight);
    // The description stays above the full-size image that passes under it.
    nomDet->raise();
}

void PlateDetail::setBackground(const QPixmap &picture) {
    im06->setPicture(picture);
    im06->setKeepAspect(true);
}

void PlateDetail::setImages(PlateImages *images) {
    // m_images is a QPointer, so it reads null once the service object is destroyed, and showPlate
    // then throws instead of using it.
    m_images = images;
}

void PlateDetail::ImageEtMemoN(const PlateRows &rows, int n, const zNrrn &registers) {
    // checkIndex runs before anything changes, so an out-of-range n leaves the panel untouched.
    checkIndex(rows, n);
    showPlate(plateEntry(rows, n, View::Names, registers));
}

void PlateDetail::ImageEtMemoL(const PlateRows &rows, int n, const zNrrn &registers) {
    checkIndex(rows, n);
    showPlate(plateEntry(rows, n, View::Classes, registers));
}

void PlateDetail::ImageEtMemoO(const PlateRows &rows, int n, const zNrrn &registers) {
    checkIndex(rows, n);
    showPlate(plateEntry(rows, n, View::LegalPersons, registers));
}

void PlateDetail::clearDescription() {
    nomDet->clear();
}

// Order matters on failure: text, stored entry and accessible names are replaced first, then the
// thumbnail, then the full-size image, so if the full-size fetch throws, the new thumbnail sits
// beside the previous full-size image.
void PlateDetail::showPlate(const PlateEntry &plate) {
    nomDet->clear();
    nomDet->setPlainText(plate.description);
    m_plate = plate;
    const QString &code = plate.code;
    // What a screen reader says of the two pictures.
    imminiat->setAccessibleName(QStringLiteral("Miniature : ") + plate.description);
    imlivre->setAccessibleName(plate.description);
    if (!m_images)
        throw PlateImageError("Les images des planches ne sont pas accessibles.");

    // A body that is not a JPEG (an error page) is a failed fetch; an empty
    // one, or pixels that do not decode, leave the image empty.
    const auto fetchInto = [&](PlateImage *image, const QString &path, const char *what) {
        // The body is asked for by its full URL: the service's content base followed by the
        // plate's path.
        const QByteArray body = m_images->body(m_images->contentBase() + path);
        if (!body.isEmpty() && !jpegSize(body).isValid())
            throw PlateImageError(QStringLiteral("Impossible d'afficher %1 de la planche %2.")
                                      .arg(QString::fromUtf8(what), code)
                                      .toStdString());
        image->showJpeg(body);
    };
    fetchInto(imminiat, plates::thumbnailPath(code), "la miniature");
    fetchInto(imlivre, plates::fullSizePath(code), "l'image en pleine taille");
}

QWidget *PlateDetail::focusTarget() const {
    return nomDet;
}

} // namespace orvanel
