#pragma once
// Keeping a plate: its reference on the clipboard, its picture on the
// clipboard, its file saved as the server sent it, printed or exported to PDF
// with its reference under it. The viewer and the plate screen's context
// menus share these actions.
#include "plates/plate_entry.h"
#include "plates/reading_view.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class QMenu;
class QPainter;
class QPrinter;
class QWidget;

namespace orvanel {

// Writes bytes to path through a temporary file in the same folder, renamed
// over path only once every byte is written: a failure leaves path as it was
// and no temporary file behind. Returns an empty text on success, else why
// in French. Safe to call from any thread.
QString writeWholeFile(const QString &path, const QByteArray &bytes);

// A printed page: the plate fitted in the top of the page (room left for the
// text and the gap), centred across; the reference text right under it.
struct PlatePageLayout {
    QRectF picture;
    QRectF text;
};
PlatePageLayout platePageLayout(const QRectF &page, QSizeF picture, double textHeight, double gap);
// Draws the plate and its reference in page (device units of the painter).
void paintPlatePage(QPainter &painter, const QRectF &page, const QImage &picture,
                    const QString &reference);
// Prints picture and reference on printer, one page. False when the printer
// could not be painted on.
bool printPlate(QPrinter &printer, const QImage &picture, const QString &reference);
// Writes a one-page PDF of the plate and its reference to path, as
// writeWholeFile does (temporary file, then rename). Any thread.
QString exportPlatePdf(const QString &path, const QImage &picture, const QString &reference);

// The plate as kept: decoded at full size, turned and inked as the reader set
// it (none of that for a plain copy). Null when the body does not decode.
QImage keptPicture(const QByteArray &body, int quarterTurns = 0, const Ink &ink = Ink());

// The actions themselves, with their dialogs over `window`. Decoding, writing
// and PDF rendering run off the UI thread. A failure is told in French by
// failed(); finished() tells that no action is left under way.
class PlateKeeper : public QObject {
    Q_OBJECT
public:
    // Hands over the plate's whole JPEG body as the server sent it:
    // done(body, true), or done({}, false) when it cannot be had.
    using BodySource = std::function<void(std::function<void(QByteArray body, bool ok)> done)>;
    // Asks where to write a file; an empty answer cancels. The default is a
    // file dialog; tests put their own.
    using PathChooser = std::function<QString(QWidget *parent, const QString &caption,
                                              const QString &proposedName, const QString &filter)>;
    // Shows the print preview of a page painter, the page turned as given;
    // the default is Qt's preview dialog.
    using PrintPreview = std::function<void(QWidget *parent, QPageLayout::Orientation orientation,
                                            const std::function<void(QPrinter *)> &paint)>;

    explicit PlateKeeper(QWidget *window, QObject *parent = nullptr);

    static void setPathChooser(PathChooser chooser);
    static void setPrintPreview(PrintPreview preview);

    // The reference of the day, on the clipboard (its text is returned).
    QString copyReference(const PlateEntry &plate);
    void copyImage(const PlateEntry &plate, const BodySource &body);
    void save(const PlateEntry &plate, const BodySource &body);
    void print(const PlateEntry &plate, const BodySource &body, int quarterTurns = 0,
               const Ink &ink = Ink());
    void exportPdf(const PlateEntry &plate, const BodySource &body, int quarterTurns = 0,
                   const Ink &ink = Ink());

    // A context menu of the five actions on plate.
    QMenu *menuFor(const PlateEntry &plate, const BodySource &body, QWidget *parent);

    bool isBusy() const { return m_busy > 0; }

signals:
    void failed(const QString &message);
    void finished();

private:
    void fail(const QString &message);
    void end();
    // Hands the whole JPEG to then, or tells failure when it cannot be had.
    void withBody(const BodySource &body, const QString &failure,
                  std::function<void(const QByteArray &)> then);
    // The same, decoded (turned and inked) off the UI thread.
    void withPicture(const PlateEntry &plate, const BodySource &body, int quarterTurns,
                     const Ink &ink, std::function<void(const QImage &)> then);

    QPointer<QWidget> m_window;
    int m_busy = 0;
};

// The texts of the keeping actions, shared by the viewer's buttons and the menus.
namespace keeping {
inline const QString kCopyReference = QStringLiteral("Copier la référence");
inline const QString kCopyImage = QStringLiteral("Copier l'image");
inline const QString kSave = QStringLiteral("Enregistrer la planche…");
inline const QString kPrint = QStringLiteral("Imprimer…");
inline const QString kExportPdf = QStringLiteral("Exporter en PDF…");
} // namespace keeping

} // namespace orvanel
