/*
 * Implements the keeping actions. Free helpers write a file through a temporary one, lay out and
 * paint a plate page, print it, export it to PDF, and decode a plate turned and inked. PlateKeeper
 * chains them: a BodySource yields the bytes, which are checked as JPEG, then decoded or written
 * on the thread pool, with the result handled back on the UI thread. m_busy counts actions under
 * way: withBody raises it, end lowers it, and finished() fires at zero. The path chooser and print
 * preview are process-wide function-local statics that setPathChooser and setPrintPreview replace.
 */
#include "plates/plate_keeping.h"

#include "plates/plate_reference.h"
#include "plates/scaled_decode.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>
#include <system_error>

namespace orvanel {

namespace {

const QString kSaveCaption = QStringLiteral("Enregistrer la planche");
const QString kPdfCaption = QStringLiteral("Exporter la planche en PDF");
const QString kJpegFilter = QStringLiteral("Images JPEG (*.jpg *.jpeg)");
const QString kPdfFilter = QStringLiteral("Documents PDF (*.pdf)");

// Puts the path in French guillemets with the platform's separators.
QString quoted(const QString &text) {
    return QStringLiteral("« ") + QDir::toNativeSeparators(text) + QStringLiteral(" »");
}

// Why a file cannot be made in the folder of path, in French.
QString folderProblem(const QString &path) {
    // The checks run in order: path is a folder, its folder is missing, its folder is not a
    // folder. If none applies, the folder is taken as not writable.
    if (QFileInfo(path).isDir())
        return QStringLiteral("%1 est un dossier.").arg(quoted(path));
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("le dossier %1 n'existe pas.").arg(quoted(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 n'est pas un dossier.").arg(quoted(folder.filePath()));
    return QStringLiteral("impossible d'écrire dans le dossier %1.").arg(quoted(folder.filePath()));
}

QString &rememberedFolder() {
    // Starts at the home folder, and each accepted dialog moves it. Save and PDF dialogs share it.
    static QString folder = QDir::homePath();
    return folder;
}

QString askPathWithDialog(QWidget *parent, const QString &caption, const QString &proposedName,
                          const QString &filter) {
    QFileDialog dialog(parent, caption, rememberedFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix of the proposed name is added when the user types none: "X12.jpg" gives "jpg".
    dialog.setDefaultSuffix(QFileInfo(proposedName).suffix());
    dialog.selectFile(proposedName);
    // A cancel or no selection gives an empty path, which callers read as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    rememberedFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

void previewWithDialog(QWidget *parent, QPageLayout::Orientation orientation,
                       const std::function<void(QPrinter *)> &paint) {
    QPrintPreviewDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("platePrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Aperçu avant impression"));
    // Large enough to judge the page: most of the window it comes from.
    if (parent)
        dialog.resize(
            (QSizeF(parent->window()->size()) * 0.8).toSize().expandedTo(QSize(640, 600)));
    dialog.printer()->setPageOrientation(orientation);
    // The dialog calls paint each time it renders the preview.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
}

PlateKeeper::PathChooser &pathChooser() {
    // Held as a static so setPathChooser can swap it for every keeper at once.
    static PlateKeeper::PathChooser chooser = askPathWithDialog;
    return chooser;
}

PlateKeeper::PrintPreview &printPreview() {
    static PlateKeeper::PrintPreview preview = previewWithDialog;
    return preview;
}

QPageLayout::Orientation orientationFor(QSize picture) {
    // Landscape only when strictly wider; a square plate prints in portrait.
    return picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Runs work on the thread pool and then on the UI thread, unless owner is gone.
template <class T>
void inBackground(QObject *owner, std::function<T()> work, std::function<void(const T &)> then) {
    // Parented to owner and connected with owner as context: if owner is destroyed, the watcher
    // goes with it and `then` does not run.
    auto *watcher = new QFutureWatcher<T>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, then] {
        const T result = watcher->result();
        watcher->deleteLater();
        then(result);
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

} // namespace

QString writeWholeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    // Never write the final name in place: a temporary file or nothing.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return folderProblem(path);
    if (file.write(bytes) != bytes.size()) {
        // A commit after cancelWriting discards the temporary file and leaves path untouched.
        file.cancelWriting();
        file.commit();
        return QStringLiteral("l'écriture de %1 a échoué (disque plein ?).").arg(quoted(path));
    }
    if (!file.commit())
        return QStringLiteral("%1 n'a pas pu être écrit ni remplacé.").arg(quoted(path));
    return QString();
}

PlatePageLayout platePageLayout(const QRectF &page, QSizeF picture, double textHeight, double gap) {
    PlatePageLayout out;
    // Room height never goes below zero. A page 1000 high with text 50 and gap 20 leaves 930.
    const QRectF room(page.left(), page.top(), page.width(),
                      std::max(0.0, page.height() - textHeight - gap));
    double pictureBottom = page.top();
    // With an empty picture or no room, out.picture stays null and the text starts at the page's
    // top.
    if (!picture.isEmpty() && !room.isEmpty()) {
        // A 2000x1000 plate in an 800x930 room fits as 800x400 at the room's left; the text then
        // starts at top + 420.
        const QSizeF fitted = picture.scaled(room.size(), Qt::KeepAspectRatio);
        out.picture = QRectF(room.left() + (room.width() - fitted.width()) / 2.0, room.top(),
                             fitted.width(), fitted.height());
        pictureBottom = out.picture.bottom() + gap;
    }
    // The reference right under the plate, as a caption.
    out.text = QRectF(page.left(), pictureBottom, page.width(), textHeight);
    return out;
}

void paintPlatePage(QPainter &painter, const QRectF &page, const QImage &picture,
                    const QString &reference) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(10.5);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // The height the reference takes when wrapped to the page's width; the gap is one line.
    const QRectF needed = metrics.boundingRect(page, flags, reference);
    const double gap = metrics.height();
    const PlatePageLayout layout =
        platePageLayout(page, QSizeF(picture.size()), needed.height(), gap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!layout.picture.isEmpty())
        painter.drawImage(layout.picture, picture);
    painter.setPen(Qt::black);
    painter.drawText(layout.text, flags, reference);
}

bool printPlate(QPrinter &printer, const QImage &picture, const QString &reference) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The printable rect is moved to the origin, where the painter's coordinates begin.
    paintPlatePage(painter,
                   printer.pageRect(QPrinter::DevicePixel)
                       .translated(-printer.pageRect(QPrinter::DevicePixel).topLeft()),
                   picture, reference);
    return painter.end();
}

QString exportPlatePdf(const QString &path, const QImage &picture, const QString &reference) {
    const QFileInfo target(path);
    // A hidden temporary file in the target's folder, so the later rename stays in one folder.
    // QTemporaryFile replaces the XXXXXX.
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open())
        return folderProblem(path);
    // Auto-removal deletes it on any early return.
    partial.close(); // the printer writes it by name; it is removed unless renamed
    {
        // No printer of the system is asked for: a PDF printer from the start.
        QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(partial.fileName());
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientationFor(picture.size()));
        printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        printer.setCreator(QStringLiteral("Orvanel"));
        printer.setDocName(reference);
        // The block ends the printer's life before the file is renamed.
        if (!printPlate(printer, picture, reference))
            return QStringLiteral("le PDF %1 n'a pas pu être écrit.").arg(quoted(path));
    }
    std::error_code error;
    // On failure the temporary file is still removed when `partial` goes out of scope.
    std::filesystem::rename(partial.fileName().toStdString(), path.toStdString(), error);
    if (error)
        return QStringLiteral("%1 n'a pas pu être écrit ni remplacé.").arg(quoted(path));
    // The temporary name no longer exists after the rename, so its removal is turned off.
    partial.setAutoRemove(false);
    return QString();
}

QImage keptPicture(const QByteArray &body, int quarterTurns, const Ink &ink) {
    QImage picture = decodeJpegScaled(body, 1).image;
    // A body that does not decode is returned null at once, with no turning or ink.
    if (picture.isNull())
        return picture;
    if (normalTurns(quarterTurns) != 0)
        picture = picture.transformed(QTransform().rotate(90.0 * normalTurns(quarterTurns)));
    applyInk(picture, ink);
    return picture;
}

// ---------------------------------------------------------------------------

PlateKeeper::PlateKeeper(QWidget *window, QObject *parent)
    : QObject(parent ? parent : window), m_window(window) {}

void PlateKeeper::setPathChooser(PathChooser chooser) {
    // An empty function puts the file dialog back.
    pathChooser() = chooser ? std::move(chooser) : PathChooser(askPathWithDialog);
}

void PlateKeeper::setPrintPreview(PrintPreview preview) {
    printPreview() = preview ? std::move(preview) : PrintPreview(previewWithDialog);
}

void PlateKeeper::fail(const QString &message) {
    emit failed(message);
}

void PlateKeeper::end() {
    // The counter never drops below zero, and finished() fires whenever it stands at zero after an
    // end.
    if (m_busy > 0)
        --m_busy;
    if (m_busy == 0)
        emit finished();
}

QString PlateKeeper::copyReference(const PlateEntry &plate) {
    const QString text = plateReference(plate, QDate::currentDate());
    QGuiApplication::clipboard()->setText(text);
    // Synchronous: m_busy is not touched, and finished() is emitted directly.
    emit finished();
    return text;
}

void PlateKeeper::withBody(const BodySource &body, const QString &failure,
                           std::function<void(const QByteArray &)> then) {
    // Raised before the body is asked for. Each path must call end once: the failure branch here,
    // or the continuation `then` starts.
    ++m_busy;
    QPointer<PlateKeeper> self(this);
    body([self, failure, then](QByteArray bytes, bool ok) {
        // The keeper is gone: nothing is told.
        if (!self)
            return;
        // Only a whole JPEG is kept: never an error page under a plate's name.
        if (!ok || !jpegSize(bytes).isValid()) {
            self->fail(failure);
            self->end();
            return;
        }
        // From here `then` owns the matching end.
        then(bytes);
    });
}

void PlateKeeper::withPicture(const PlateEntry &plate, const BodySource &body, int quarterTurns,
                              const Ink &ink, std::function<void(const QImage &)> then) {
    const QString code = plate.code;
    QPointer<PlateKeeper> self(this);
    withBody(body, QStringLiteral("L'image de la planche %1 n'a pas pu être obtenue.").arg(code),
             [self, code, quarterTurns, ink, then](const QByteArray &bytes) {
                 // Decoding, turning and inking run on the pool; the result comes back on the UI
                 // thread.
                 inBackground<QImage>(
                     self,
                     [bytes, quarterTurns, ink] { return keptPicture(bytes, quarterTurns, ink); },
                     [self, code, then](const QImage &picture) {
                         // Either outcome calls end once, after `then` has run.
                         if (picture.isNull())
                             self->fail(QStringLiteral("L'image de la planche %1 ne peut pas "
                                                       "être lue.")
                                            .arg(code));
                         else
                             then(picture);
                         self->end();
                     });
             });
}

void PlateKeeper::copyImage(const PlateEntry &plate, const BodySource &body) {
    // A plain copy: no turn and default ink.
    withPicture(plate, body, 0, Ink(),
                [](const QImage &picture) { QGuiApplication::clipboard()->setImage(picture); });
}

void PlateKeeper::save(const PlateEntry &plate, const BodySource &body) {
    // The path is asked for before any download. A cancel emits finished() and leaves m_busy as it
    // was.
    const QString path =
        pathChooser()(m_window, kSaveCaption, plate.code + QStringLiteral(".jpg"), kJpegFilter);
    if (path.isEmpty()) {
        emit finished();
        return;
    }
    QPointer<PlateKeeper> self(this);
    // The bytes are written as received, not re-encoded.
    withBody(body,
             QStringLiteral("La planche %1 n'a pas pu être téléchargée : rien n'a été enregistré.")
                 .arg(plate.code),
             [self, path](const QByteArray &bytes) {
                 inBackground<QString>(
                     self, [path, bytes] { return writeWholeFile(path, bytes); },
                     [self](const QString &problem) {
                         if (!problem.isEmpty())
                             self->fail(QStringLiteral("La planche n'a pas été enregistrée : ") +
                                        problem);
                         self->end();
                     });
             });
}

void PlateKeeper::print(const PlateEntry &plate, const BodySource &body, int quarterTurns,
                        const Ink &ink) {
    const QString reference = plateReference(plate, QDate::currentDate());
    QPointer<PlateKeeper> self(this);
    // The preview runs modally inside `then`, so the action stays busy until it closes.
    withPicture(plate, body, quarterTurns, ink, [self, reference](const QImage &picture) {
        printPreview()(
            self->m_window, orientationFor(picture.size()),
            [picture, reference](QPrinter *printer) { printPlate(*printer, picture, reference); });
    });
}

void PlateKeeper::exportPdf(const PlateEntry &plate, const BodySource &body, int quarterTurns,
                            const Ink &ink) {
    const QString path =
        pathChooser()(m_window, kPdfCaption, plate.code + QStringLiteral(".pdf"), kPdfFilter);
    if (path.isEmpty()) {
        emit finished();
        return;
    }
    const QString reference = plateReference(plate, QDate::currentDate());
    QPointer<PlateKeeper> self(this);
    withPicture(plate, body, quarterTurns, ink, [self, path, reference](const QImage &picture) {
        // Rendered and written off the UI thread too; this action ends with it.
        ++self->m_busy;
        inBackground<QString>(
            self, [path, picture, reference] { return exportPlatePdf(path, picture, reference); },
            [self](const QString &problem) {
                if (!problem.isEmpty())
                    self->fail(QStringLiteral("Le PDF n'a pas été écrit : ") + problem);
                self->end();
            });
    });
}

QMenu *PlateKeeper::menuFor(const PlateEntry &plate, const BodySource &body, QWidget *parent) {
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("plateMenu"));
    // The menu deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PlateKeeper> self(this);
    // Captures the menu by reference and is used only while menuFor runs.
    const auto add = [&](const QString &text, const QKeySequence &keys, const char *name,
                         std::function<void()> act) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        if (!keys.isEmpty())
            action->setShortcut(keys);
        // The keeper may be gone by the time the action fires; the check then skips it.
        connect(action, &QAction::triggered, this, [self, act] {
            if (self)
                act();
        });
    };
    add(keeping::kCopyReference, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "actCopyReference",
        [this, plate] { copyReference(plate); });
    add(keeping::kCopyImage, QKeySequence(Qt::CTRL | Qt::Key_C), "actCopyImage",
        [this, plate, body] { copyImage(plate, body); });
    add(keeping::kSave, QKeySequence(Qt::CTRL | Qt::Key_S), "actSavePlate",
        [this, plate, body] { save(plate, body); });
    menu->addSeparator();
    // Printing and PDF from the menu use no turn and the default ink.
    add(keeping::kPrint, QKeySequence(Qt::CTRL | Qt::Key_P), "actPrintPlate",
        [this, plate, body] { print(plate, body); });
    add(keeping::kExportPdf, QKeySequence(Qt::CTRL | Qt::Key_E), "actExportPdf",
        [this, plate, body] { exportPdf(plate, body); });
    return menu;
}

} // namespace orvanel
