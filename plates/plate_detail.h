#pragma once
#include "index/index_data.h"
#include "index/plate_rows.h"
#include "plates/plate_entry.h"
#include "ui/views.h"

#include <QFrame>
#include <QLabel>

#include <QPointer>

#include <stdexcept>
#include <vector>

class QPlainTextEdit;

namespace orvanel {

class PlateImages;
class StretchedImage;

// A plate's picture could not be shown; the text is for the user.
class PlateImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An image of the detail panel, sized to its picture (nothing scaled); a
// double-click asks for the viewer.
class PlateImage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QSize pictureSize READ pictureSize)
public:
    PlateImage(const QString &name, QWidget *parent);
    // Shows the picture of a JPEG body; an empty body, or one that does not
    // decode, leaves the image without picture (0 x 0).
    void showJpeg(const QByteArray &body);
    QSize pictureSize() const { return m_picture.size(); }

signals:
    void doubleClicked();
    // The context menu was asked for (right button, menu key), at globalPos.
    void menuAsked(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    std::vector<uchar> m_pixels; // kept from one plate to the next
    QImage m_picture;            // over m_pixels; null without picture
};

// Decodes a JPEG body into a picture; a null image when it cannot be
// decoded (empty, not a JPEG, corrupt, absurdly large). Never throws.
QImage decodeThumbnail(const QByteArray &body);

// The description of a names plate: register label (from characters 2 and 3
// of its code), name, complement. A code that designates no register gives
// the description without its label.
QString namesPlateDescription(const PlateRows &rows, int n, const zNrrn &registers);
// Classes and legal persons: the name, then the complement when there is one.
QString platePlainDescription(const PlateRows &rows, int n);
// The label of the register characters 2 and 3 of a plate code designate
// (a number from 1 into registers); empty when they designate none.
QString registerLabelOf(const QString &code, const zNrrn &registers);
// Plate n of a view's rows as the viewer and the keeping actions take it:
// code, the view's description, and the parts of its reference (the register
// label in every view, from the code).
PlateEntry plateEntry(const PlateRows &rows, int n, View view, const zNrrn &registers);

// The detail panel of the plate screen (pnDescr): the chosen plate's
// thumbnail, its full-size image and its description, over the banner
// picture. Its images come from the plate screen's image service.
class PlateDetail : public QFrame {
    Q_OBJECT
public:
    explicit PlateDetail(QWidget *parent = nullptr);

    // Where the images come from (not owned): bodies under its content base.
    void setImages(PlateImages *images);

    // Shows plate n of the view's rows. Throws PlateImageError when n is
    // outside the rows (nothing changed) or when an image cannot be fetched
    // (the description and the images already replaced stay).
    void ImageEtMemoN(const PlateRows &rows, int n, const zNrrn &registers);
    // The register table gives the classes and legal-persons plates the
    // register label of their reference (their description has none).
    void ImageEtMemoL(const PlateRows &rows, int n, const zNrrn &registers = {});
    void ImageEtMemoO(const PlateRows &rows, int n, const zNrrn &registers = {});
    // The display itself: description, then thumbnail, then full-size image.
    void showPlate(const PlateEntry &plate);
    // An empty plate list: the memo is emptied, the images stay.
    void clearDescription();

    // The plate shown last (for the viewer); empty before the first.
    const QString &plateCode() const { return m_plate.code; }
    const QString &description() const { return m_plate.description; }
    const PlateEntry &plate() const { return m_plate; }

    // The description, the panel's one control reached by Tab.
    QWidget *focusTarget() const;

    // The picture under the panel, kept in shape.
    void setBackground(const QPixmap &picture);

signals:
    // The full-size image was double-clicked: the viewer is asked for.
    void fullSizeDoubleClicked();
    // The full-size image's context menu was asked for, at globalPos.
    void fullSizeMenuAsked(QPoint globalPos);

private:
    StretchedImage *im06 = nullptr;   // background
    PlateImage *imminiat = nullptr;   // thumbnail, sized to its picture
    PlateImage *imlivre = nullptr;    // full-size image, sized to its picture
    QPlainTextEdit *nomDet = nullptr; // description

    QPointer<PlateImages> m_images;
    PlateEntry m_plate;
};

} // namespace orvanel
