// Keeping a plate from the plate screen and from disk: the reference in each
// view, the context menus of a thumbnail and of the full-size image, the file
// saved byte for byte through a temporary file, the PDF and the printed page,
// and their failures, against the in-process server.
#include "plates/plate_keeping.h"
#include "plates/plate_reference.h"
#include "tests/support/find_widget.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/jpeg_fixture.h"
#include "tests/support/test_server.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

using namespace orvanel;
using orvanel::testing::TestServer;

namespace {

// The %1 takes the in-process server's host and port from hostPort(), so every request the screen
// makes goes to the TestServer of the test at hand.
const QString kBase = QStringLiteral("http://u:pw12ab34@%1/");
// Two registers that differ in the second column only; a plate code names one by its characters
// 2-3, so A01… gives "Registre d'Alsace, tome 1", A02… gives "Registre de Bourgogne", and A07… or
// A03… match no row and get no label.
const zNrrn kRegisters = {
    {QStringLiteral("R01"), QStringLiteral("A01"), QStringLiteral("Registre d'Alsace, tome 1")},
    {QStringLiteral("R01"), QStringLiteral("A02"), QStringLiteral("Registre de Bourgogne")}};

// Four plates: two registers, one code that designates none, one without complement.
PlateRows plateRows() {
    // The order is relied on: tests address plates by index, e.g. plateMenu(3) is A01PL0000008R
    // and index 1 is the A02 plate without complement.
    PlateRows rows;
    rows.append(QStringLiteral("A01PL0000007R"), QStringLiteral("Philippe Morel"),
                QStringLiteral("échevin de Dijon"));
    rows.append(QStringLiteral("A02PL0000011V"), QStringLiteral("Jean Lefèvre"), QString());
    rows.append(QStringLiteral("A07PL0000003R"), QStringLiteral("Marie Cœur"),
                QStringLiteral("bourgeoise de Bourges"));
    rows.append(QStringLiteral("A01PL0000008R"), QStringLiteral("Claude Lebœuf"),
                QStringLiteral("maître boucher"));
    return rows;
}

// The server's files are keyed by absolute paths, so the leading slash is put before
// plates::fullSizePath.
QString fullPath(const QString &code) {
    return QLatin1Char('/') + plates::fullSizePath(code);
}

// Each plate gets its own size and so its own bytes: i = 0 gives 300 x 420, i = 1 gives 310 x 430,
// which lets a saved file or a clipboard image be matched to its plate.
QByteArray fullBody(int i) {
    return test::plateJpeg(300 + 10 * i, 420 + 10 * i);
}

// Every row gets a 100 x 130 thumbnail and its full-size JPEG, both answered with 200 and
// image/jpeg; tests that need a fault call setFile again afterwards to replace one entry.
void serve(TestServer &server, const PlateRows &rows) {
    for (int i = 0; i < rows.size(); ++i) {
        const QString code = rows.imag[i];
        server.setFile(QLatin1Char('/') + plates::thumbnailPath(code), test::plateJpeg(100, 130),
                       200, "image/jpeg");
        server.setFile(fullPath(code), fullBody(i), 200, "image/jpeg");
    }
}

// References made through the menus are dated with the current day, so those tests build the
// expected tail from today(); direct calls to plateReference pass a fixed date instead.
QString today() {
    return frenchDate(QDate::currentDate());
}

// A file that cannot be opened reads as an empty array, which differs from any served body, so a
// missing file fails the comparison.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of a folder, hidden ones too: a temporary file left behind shows.
QStringList filesIn(const QString &folder) {
    // Sorted by name so the result compares equal to a fixed list whatever order the directory
    // gives.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Actions are found by objectName, not by their French text; a null menu gives nullptr.
QAction *actionOf(QMenu *menu, const char *name) {
    return menu ? menu->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

// Answers the keeper's file dialog with `path`, and counts the questions.
struct PathAnswer {
    QString path;
    QString proposed;
    int asked = 0;
    PathAnswer() {
        // The chooser is a static hook that the lambda fills through `this`, so a PathAnswer must
        // outlive the action it answers; it records the proposed file name and counts each call.
        PlateKeeper::setPathChooser(
            [this](QWidget *, const QString &, const QString &name, const QString &) {
                ++asked;
                proposed = name;
                // An empty `path` is how the cancel case in saveFromTheMenu answers the dialog.
                return path;
            });
    }
    // Clearing the hook on destruction keeps a dangling `this` from being called by a later test.
    ~PathAnswer() { PlateKeeper::setPathChooser({}); }
};

// Runs a keeping action to its end; the failures it told.
QStringList failuresOf(PlateKeeper *keeper, const std::function<void()> &action) {
    // The spies are made before the action runs, so signals emitted synchronously inside action()
    // are counted too.
    QSignalSpy failed(keeper, &PlateKeeper::failed);
    QSignalSpy finished(keeper, &PlateKeeper::finished);
    action();
    // When finished already fired during action() there is nothing to wait for; otherwise up to 10
    // s is allowed, and a timeout returns a marker text so the caller's comparison fails visibly.
    if (finished.isEmpty() && !finished.wait(10000))
        return {QStringLiteral("(never finished)")};
    QStringList out;
    // Only the first argument of each failed emission, the message, is kept, in emission order.
    for (const QList<QVariant> &args : failed)
        out << args.at(0).toString();
    return out;
}

} // namespace

class TestPlateKeeping : public QObject {
    Q_OBJECT
private slots:
    // The rows pin the day written without a leading zero and the accented month names (août,
    // février).
    void frenchDates_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("the example") << QDate(2026, 12, 11) << "11 décembre 2026";
        QTest::newRow("first of the month, no leading zero")
            << QDate(2027, 1, 1) << "1 janvier 2027";
        QTest::newRow("accented month") << QDate(2026, 8, 15) << "15 août 2026";
        QTest::newRow("leap day") << QDate(2028, 2, 29) << "29 février 2028";
    }
    void frenchDates() {
        QFETCH(QDate, day);
        QFETCH(QString, text);
        QCOMPARE(frenchDate(day), text);
    }

    // The reference of each view: the register label from characters 2-3 of
    // the code in all three, even where the description has none.
    void referenceInEachView_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("plate");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("reference");
        // The columns are typed int, so each View value is cast for the table and cast back in
        // referenceInEachView.
        const int names = int(View::Names), classes = int(View::Classes),
                  legal = int(View::LegalPersons);
        QTest::newRow("names, with complement")
            << names << 0 << "Registre d'Alsace, tome 1, Philippe Morel, échevin de Dijon"
            << "Registre d'Alsace, tome 1, planche A01PL0000007R — Philippe Morel, échevin de "
               "Dijon. Consulté le 11 décembre 2026.";
        QTest::newRow("names, no complement")
            << names << 1 << "Registre de Bourgogne, Jean Lefèvre"
            << "Registre de Bourgogne, planche A02PL0000011V — Jean Lefèvre. Consulté le 11 "
               "décembre 2026.";
        QTest::newRow("names, no register designated")
            << names << 2 << "Marie Cœur, bourgeoise de Bourges"
            << "Planche A07PL0000003R — Marie Cœur, bourgeoise de Bourges. Consulté le 11 "
               "décembre 2026.";
        QTest::newRow("classes: the label though the description has none")
            << classes << 0 << "Philippe Morel, échevin de Dijon"
            << "Registre d'Alsace, tome 1, planche A01PL0000007R — Philippe Morel, échevin de "
               "Dijon. Consulté le 11 décembre 2026.";
        QTest::newRow("classes, no register designated")
            << classes << 2 << "Marie Cœur, bourgeoise de Bourges"
            << "Planche A07PL0000003R — Marie Cœur, bourgeoise de Bourges. Consulté le 11 "
               "décembre 2026.";
        QTest::newRow("legal persons, no complement")
            << legal << 1 << "Jean Lefèvre"
            << "Registre de Bourgogne, planche A02PL0000011V — Jean Lefèvre. Consulté le 11 "
               "décembre 2026.";
    }
    void referenceInEachView() {
        QFETCH(int, view);
        QFETCH(int, plate);
        QFETCH(QString, description);
        QFETCH(QString, reference);
        // The same entry feeds both checks: the description depends on the view, while the
        // reference must come out the same for plate 0 in the Names and Classes views.
        const PlateEntry entry = plateEntry(plateRows(), plate, View(view), kRegisters);
        QCOMPARE(entry.description, description);
        QCOMPARE(plateReference(entry, QDate(2026, 12, 11)), reference);
    }

    // Codes that designate no register, and names or complements missing.
    void referenceEdges_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("complement");
        QTest::addColumn<QString>("reference");
        // Register numbers 00 and 03, letters, and a two-character code must all fall back to the
        // "Planche …" form without a label.
        QTest::newRow("register 00") << "A00PL0000001"
                                     << "Jean"
                                     << ""
                                     << "Planche A00PL0000001 — Jean. Consulté le 1 janvier 2027.";
        QTest::newRow("past the last register")
            << "A03PL0000001"
            << "Jean"
            << ""
            << "Planche A03PL0000001 — Jean. Consulté le 1 janvier 2027.";
        QTest::newRow("letters, not digits")
            << "AXYPL0000001"
            << "Jean"
            << ""
            << "Planche AXYPL0000001 — Jean. Consulté le 1 janvier 2027.";
        QTest::newRow("a code too short") << "A0"
                                          << "Jean"
                                          << ""
                                          << "Planche A0 — Jean. Consulté le 1 janvier 2027.";
        // A line without "¤": no name, the whole line as complement.
        QTest::newRow("no name")
            << "A02PL0000002"
            << ""
            << "R01A02PL0000002Dupont"
            << "Registre de Bourgogne, planche A02PL0000002 — R01A02PL0000002Dupont. Consulté le "
               "1 janvier 2027.";
        // With neither name nor complement, the dash part is dropped and the reference ends right
        // after the code.
        QTest::newRow("neither name nor complement")
            << "A01PL0000003"
            << ""
            << ""
            << "Registre d'Alsace, tome 1, planche A01PL0000003. Consulté le 1 janvier 2027.";
    }
    void referenceEdges() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, complement);
        QFETCH(QString, reference);
        PlateRows rows;
        // A single row at index 0 isolates each code from the shared plateRows() data.
        rows.append(code, name, complement);
        const PlateEntry entry = plateEntry(rows, 0, View::Names, kRegisters);
        QCOMPARE(plateReference(entry, QDate(2027, 1, 1)), reference);
    }

    // A temporary file in the same folder, renamed over the file: the bytes
    // as given, an older file replaced, nothing left behind.
    void wholeFileWritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("A01PL0000007R.jpg"));
        const QByteArray first = fullBody(0), second = fullBody(1);
        // writeWholeFile returns an empty string on success and a French reason otherwise.
        QCOMPARE(writeWholeFile(path, first), QString());
        QCOMPARE(fileBytes(path), first);
        QCOMPARE(writeWholeFile(path, second), QString());
        QCOMPARE(fileBytes(path), second);
        // filesIn shows hidden files, so a temporary file left by either write would appear next
        // to the target here.
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("A01PL0000007R.jpg")});
    }

    void wholeFileFailures_data() {
        QTest::addColumn<QString>("where"); // under the temporary folder
        QTest::addColumn<QString>("why");
        // Each %1 is the temporary folder's path, filled in by why.arg in wholeFileFailures.
        QTest::newRow("no such folder") << "absent/A.jpg"
                                        << "le dossier « %1/absent » n'existe pas.";
        QTest::newRow("a file as folder") << "plain.txt/A.jpg"
                                          << "« %1/plain.txt » n'est pas un dossier.";
        QTest::newRow("a folder under the name") << "taken"
                                                 << "« %1/taken » est un dossier.";
    }
    void wholeFileFailures() {
        QFETCH(QString, where);
        QFETCH(QString, why);
        QTemporaryDir dir;
        // plain.txt and the folder "taken" are made first so the "a file as folder" and "a folder
        // under the name" rows meet what they name.
        QFile plain(dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("x");
        plain.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
        QCOMPARE(writeWholeFile(dir.filePath(where), fullBody(0)), why.arg(dir.path()));
        // After each failure the folder holds only what the test made, and "taken" stays empty: no
        // temporary file is left.
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("plain.txt")});
        QVERIFY(filesIn(dir.filePath(QStringLiteral("taken"))).isEmpty());
    }

    // The disk fills up while the temporary file is written: it goes, and the
    // file that was there stays whole. (A file size limit stands for the full disk.)
    void diskFullWhileWriting() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("A.jpg"));
        const QByteArray before = fullBody(0);
        // The first write runs before the limit is set, so a known, whole file is in place to be
        // checked afterwards.
        QCOMPARE(writeWholeFile(path, before), QString());
        const QByteArray larger = before + QByteArray(200 * 1024, 'x');
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignored, it
        // turns into a failed write that writeWholeFile has to report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // The soft limit of 64 KiB sits below `larger`, which is at least 200 KiB.
        small.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString why = writeWholeFile(path, larger);
        // The limit and the signal handler are put back before any QCOMPARE, since a failing
        // comparison returns from the slot and would leave later tests running under the small
        // limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(why, QStringLiteral("l'écriture de « %1 » a échoué (disque plein ?).").arg(path));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("A.jpg")});
    }

    // The context menu of a thumbnail and of the full-size image: the five
    // actions, and the reference of the plate each one is about.
    void contextMenus() {
        TestServer server;
        const PlateRows rows = plateRows();
        serve(server, rows);
        test::GridScreen screen(kBase.arg(server.hostPort()));
        screen.grid->setRegisters(kRegisters);
        screen.grid->L2_Affichage(rows);
        // Waits until the screen has fetched and shown plate 0 in the detail, since the detail
        // menu below is about that plate.
        QTRY_COMPARE(screen.detail->plateCode(), rows.imag[0]);

        // The caller owns the returned menu and deletes it; index 3 is A01PL0000008R.
        QMenu *menu = screen.showcase->plateMenu(3);
        QVERIFY(menu);
        QStringList texts;
        // Separators are skipped so only the five actions and their order are compared.
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        QCOMPARE(
            texts,
            QStringList({QStringLiteral("Copier la référence"), QStringLiteral("Copier l'image"),
                         QStringLiteral("Enregistrer la planche…"), QStringLiteral("Imprimer…"),
                         QStringLiteral("Exporter en PDF…")}));
        QCOMPARE(actionOf(menu, "actCopyReference")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Shift+C")));
        actionOf(menu, "actCopyReference")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Registre d'Alsace, tome 1, planche A01PL0000008R — Claude "
                                "Lebœuf, maître boucher. Consulté le ") +
                     today() + u'.');
        delete menu;

        // A right click on a thumbnail pops that menu up.
        Thumbnail *second = screen.grid->thumbnails()[1];
        // The event is sent straight to the second thumbnail, at a local and a matching global
        // position, so no real mouse is needed.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                second->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(second, &click);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *popped = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        actionOf(popped, "actCopyReference")->trigger();
        popped->close();
        // Only the start is checked; the date at the end follows today().
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(
            QStringLiteral("Registre de Bourgogne, planche A02PL0000011V — Jean Lefèvre. ")));

        // The full-size image's menu: the detail's plate.
        menu = screen.showcase->detailMenu();
        QVERIFY(menu);
        actionOf(menu, "actCopyReference")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Registre d'Alsace, tome 1, planche A01PL0000007R — Philippe "
                                "Morel, échevin de Dijon. Consulté le ") +
                     today() + u'.');
        // "Copier l'image": the full-size picture.
        QGuiApplication::clipboard()->clear();
        const QStringList failures = failuresOf(screen.showcase->keeper(),
                                                [&] { actionOf(menu, "actCopyImage")->trigger(); });
        QVERIFY(failures.isEmpty());
        // 300 x 420 is fullBody(0), the full-size picture of plate 0, not the 100 x 130 thumbnail.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(300, 420));
        delete menu;
    }

    // "Enregistrer la planche…": the server's bytes, unchanged, under the
    // name proposed; what is not a whole JPEG is not saved.
    void saveFromTheMenu_data() {
        QTest::addColumn<int>("served"); // 0 whole, 1 cut short, 2 error page
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("failure"); // empty: saved
        QTest::newRow("whole") << 0 << ""
                               << "";
        QTest::newRow("cut short")
            << 1 << ""
            << "La planche A02PL0000011V n'a pas pu être téléchargée : rien n'a été enregistré.";
        QTest::newRow("error page")
            << 2 << ""
            << "La planche A02PL0000011V n'a pas pu être téléchargée : rien n'a été enregistré.";
        QTest::newRow("a failing folder")
            << 0 << "absent"
            << "La planche n'a pas été enregistrée : le dossier « %1/absent » n'existe pas.";
    }
    void saveFromTheMenu() {
        QFETCH(int, served);
        QFETCH(QString, folder);
        QFETCH(QString, failure);
        TestServer server;
        const PlateRows rows = plateRows();
        serve(server, rows);
        // rows.imag[1] is A02PL0000011V, served as fullBody(1) unless a row below replaces it.
        const QString code = rows.imag[1];
        if (served == 1)
            server.setFile(fullPath(code), fullBody(1), 200, "image/jpeg",
                           TestServer::Fault::CutShort);
        if (served == 2)
            server.setFile(fullPath(code), "<html>Introuvable</html>", 404, "text/html");
        test::GridScreen screen(kBase.arg(server.hostPort()));
        screen.grid->setRegisters(kRegisters);
        screen.grid->L2_Affichage(rows);

        QTemporaryDir dir;
        // For "a failing folder" the target is under dir/absent, which does not exist, so the
        // write is the step that fails.
        const QString target =
            QDir(folder.isEmpty() ? dir.path() : dir.filePath(folder)).filePath(code + ".jpg");
        PathAnswer answer;
        answer.path = target;
        QMenu *menu = screen.showcase->plateMenu(1);
        const QStringList failures = failuresOf(screen.showcase->keeper(),
                                                [&] { actionOf(menu, "actSavePlate")->trigger(); });
        delete menu;
        QCOMPARE(answer.asked, 1);
        // The proposed name is the plate code with .jpg, whatever path the answer then gives.
        QCOMPARE(answer.proposed, code + QStringLiteral(".jpg"));
        if (failure.isEmpty()) {
            QCOMPARE(failures, QStringList());
            // Success means the exact served bytes, not a re-encoded picture.
            QCOMPARE(fileBytes(target), fullBody(1));
            QCOMPARE(filesIn(dir.path()), QStringList{code + QStringLiteral(".jpg")});
        } else {
            QCOMPARE(failures, QStringList{failure.arg(dir.path())});
            // On any failure the folder stays empty: no partial file and no temporary file.
            QVERIFY(filesIn(dir.path()).isEmpty());
        }
        // Cancelled: nothing asked of the server, nothing written.
        answer.path.clear();
        // With the log cleared, any request made after the cancelled dialog would show in
        // requestLog.
        server.clearLog();
        menu = screen.showcase->plateMenu(2);
        QCOMPARE(failuresOf(screen.showcase->keeper(),
                            [&] { actionOf(menu, "actSavePlate")->trigger(); }),
                 QStringList());
        delete menu;
        // An empty log shows that the plate is fetched only after a path has been chosen.
        QVERIFY(server.requestLog().isEmpty());
    }

    // "Exporter en PDF…": one page, turned to the plate's shape, written
    // whole or not at all.
    void pdfExport_data() {
        QTest::addColumn<QSize>("plate");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait plate") << QSize(300, 420) << false;
        QTest::newRow("landscape plate") << QSize(420, 300) << true;
    }
    void pdfExport() {
        QFETCH(QSize, plate);
        QFETCH(bool, landscape);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("A01PL0000007R.pdf"));
        const QImage picture = test::platePicture(plate.width(), plate.height());
        QCOMPARE(exportPlatePdf(path, picture, QStringLiteral("Planche A01PL0000007R — Jean.")),
                 QString());
        const QByteArray pdf = fileBytes(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QCOMPARE(
            pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
        // A4: 595 x 842 points, or 842 x 595 turned.
        QVERIFY2(pdf.contains(landscape ? "/MediaBox [0 0 842" : "/MediaBox [0 0 595"),
                 pdf.left(2000).constData());
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("A01PL0000007R.pdf")});
        // A folder that is not there: a French reason, no file.
        QCOMPARE(exportPlatePdf(dir.filePath(QStringLiteral("absent/x.pdf")), picture, QString()),
                 QStringLiteral("le dossier « %1/absent » n'existe pas.").arg(dir.path()));
    }

    // The PDF from the viewer's or a menu's action: turned and inked as the
    // reader set them, the reference under the plate.
    void pdfFromTheKeeper() {
        QTemporaryDir dir;
        PathAnswer answer;
        answer.path = dir.filePath(QStringLiteral("A02PL0000011V.pdf"));
        QWidget window;
        PlateKeeper keeper(&window);
        const QByteArray body = fullBody(1);
        const PlateEntry plate = plateEntry(plateRows(), 1, View::Names, kRegisters);
        const QStringList failures = failuresOf(&keeper, [&] {
            // The fetch answers at once with fullBody(1) and true; the 1 is one quarter turn,
            // which makes the 310 x 430 plate 430 wide and 310 high.
            keeper.exportPdf(
                plate, [body](auto done) { done(body, true); }, 1, Ink{0, 0, true});
        });
        QCOMPARE(failures, QStringList());
        // The proposed name is the plate code with .pdf.
        QCOMPARE(answer.proposed, QStringLiteral("A02PL0000011V.pdf"));
        // Turned a quarter: the 310 x 430 plate is wider than tall, the page turned with it.
        QVERIFY(fileBytes(answer.path).contains("/MediaBox [0 0 842"));
    }

    // The printed page: the plate fitted in the top of the page, centred,
    // the reference in a band right under it.
    void pageLayout_data() {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QRectF>("expected");
        // Page 1000 x 1400; 100 for the text, 20 between: 1280 of height for the picture.
        QTest::newRow("tall plate: as high as the room")
            << QSizeF(2400, 3600) << QRectF(73.333333333333, 0, 853.333333333333, 1280);
        QTest::newRow("wide plate: as wide as the page")
            << QSizeF(3600, 2400) << QRectF(0, 0, 1000, 666.666666666667);
    }
    void pageLayout() {
        QFETCH(QSizeF, picture);
        QFETCH(QRectF, expected);
        const PlatePageLayout layout = platePageLayout(QRectF(0, 0, 1000, 1400), picture, 100, 20);
        // Tolerances are used because the expected values come from divisions and are rounded in
        // the table.
        QVERIFY(std::abs(layout.picture.left() - expected.left()) < 1e-6);
        QVERIFY(std::abs(layout.picture.width() - expected.width()) < 1e-6);
        QVERIFY(std::abs(layout.picture.height() - expected.height()) < 1e-6);
        QCOMPARE(layout.picture.top(), 0.0);
        // The band is placed 20 below the picture's bottom, whatever the picture's height.
        QVERIFY(std::abs(layout.text.top() - (expected.bottom() + 20)) < 1e-6);
        QCOMPARE(layout.text.height(), 100.0);
        QCOMPARE(layout.text.width(), 1000.0);
        // The band never runs past the page's 1400.
        QVERIFY(layout.text.bottom() <= 1400 + 1e-6);
    }

    // The page as painted: plate above, dark text below it, nothing else.
    void pagePainted() {
        QImage page(800, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        QImage plate(300, 400, QImage::Format_RGB32);
        plate.fill(QColor(200, 30, 30));
        {
            QPainter painter(&page);
            paintPlatePage(painter, QRectF(page.rect()), plate,
                           QStringLiteral("Registre d'Alsace, tome 1, planche A01PL0000007R — "
                                          "Philippe Morel. Consulté le 11 décembre 2026."));
        }
        // The middle column at y = 300 is inside the plate, so the picture was painted unchanged
        // in colour.
        QCOMPARE(page.pixelColor(400, 300), QColor(200, 30, 30)); // the plate
        int lowestRed = -1;
        for (int y = 0; y < page.height(); ++y)
            if (page.pixelColor(400, y) == QColor(200, 30, 30))
                lowestRed = y;
        // A 300 x 400 plate scaled up to fit an 800 x 1100 page reaches past y = 800; drawn at its
        // own size it would stop at 400.
        QVERIFY(lowestRed > 800); // fitted: most of the page's height
        int darkBelow = 0;
        // The page starts white, so any dark pixel under the plate belongs to the reference text.
        for (int y = lowestRed + 1; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                darkBelow += page.pixelColor(x, y).lightness() < 100;
        // On failure the count of dark pixels is printed.
        QVERIFY2(darkBelow > 200, qPrintable(QString::number(darkBelow)));
    }

    // "Imprimer…": the preview is given the plate's page to paint.
    void printGoesThroughThePreview() {
        QWidget window;
        PlateKeeper keeper(&window);
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        int previews = 0;
        QImage printed;
        // The hook takes the place of the preview dialog: it checks the parent, records the
        // orientation, and has the keeper paint into a PDF printer in a temporary folder.
        PlateKeeper::setPrintPreview([&](QWidget *parent, QPageLayout::Orientation o,
                                         const std::function<void(QPrinter *)> &paint) {
            ++previews;
            QCOMPARE(parent, &window);
            orientation = o;
            QTemporaryDir dir;
            QPrinter printer(QPrinterInfo(), QPrinter::ScreenResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
            paint(&printer);
            // The image is set only after paint has returned, so a non-null `printed` shows the
            // painting finished.
            printed = QImage(8, 8, QImage::Format_RGB32); // painted without failing
        });
        // A 500 x 300 body is wider than tall, which is why Landscape is expected.
        const QByteArray body = test::plateJpeg(500, 300);
        const QStringList failures = failuresOf(&keeper, [&] {
            keeper.print(plateEntry(plateRows(), 0, View::Names, kRegisters),
                         [body](auto done) { done(body, true); });
        });
        // The hook is cleared before any comparison that could return, so it does not outlive this
        // test's locals.
        PlateKeeper::setPrintPreview({});
        QCOMPARE(failures, QStringList());
        QCOMPARE(previews, 1);
        QCOMPARE(orientation, QPageLayout::Landscape);
        QVERIFY(!printed.isNull());
        // A body that is not a JPEG: told, no preview.
        const QStringList refused = failuresOf(&keeper, [&] {
            keeper.print(plateEntry(plateRows(), 0, View::Names, kRegisters),
                         [](auto done) { done(QByteArray("<html>"), true); });
        });
        QCOMPARE(refused, QStringList{QStringLiteral(
                              "L'image de la planche A01PL0000007R n'a pas pu être obtenue.")});
        QCOMPARE(previews, 1);
    }
};

// QTEST_MAIN creates the application object that the widgets, clipboard and printer need, then
// runs each private slot, each _data slot supplying the rows of its namesake.
QTEST_MAIN(TestPlateKeeping)
#include "tst_plate_keeping.moc"
