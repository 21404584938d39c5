// The driver on stand-in widget trees: the grid, detail and state dumps as
// the plate screen will provide them, thumbnail clicks, message boxes, and
// the commands' own checks.
#include "tools/drive/driver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

using orvanel::drive::Driver;

namespace {

class StandInGrid : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(int lgu READ lgu)
    Q_PROPERTY(int nCol READ nCol)
    Q_PROPERTY(int nLig READ nLig)
public:
    using QScrollArea::QScrollArea;
    int lgu() const { return 150; }
    int nCol() const { return 2; }
    int nLig() const { return 4; }
};

class StandInThumbnail : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag)
public:
    StandInThumbnail(int tag, QWidget *parent) : QLabel(parent), m_tag(tag) {}
    int tag() const { return m_tag; }
    QList<QPoint> presses, releases;

protected:
    void mousePressEvent(QMouseEvent *e) override { presses << e->position().toPoint(); }
    void mouseReleaseEvent(QMouseEvent *e) override { releases << e->position().toPoint(); }

private:
    int m_tag;
};

class StandInImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QSize pictureSize READ pictureSize)
public:
    using QWidget::QWidget;
    QSize pictureSize() const { return QSize(120, 160); }
};

class StandInWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int lecran READ lecran)
public:
    int lecran() const { return 2; }
};

class StandInClassesView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CLhtml READ CLhtml)
    Q_PROPERTY(QString larub READ larub)
public:
    using QObject::QObject;
    QString CLhtml() const { return QStringLiteral("integral/quorvel/classes/00004.html"); }
    QString larub() const { return QStringLiteral("Drapiers"); }
};

class StandInNamesView : public QObject {
    Q_OBJECT
    Q_PROPERTY(int decompNoms READ decompNoms)
public:
    using QObject::QObject;
    int decompNoms() const { return 3; }
};

// Search hits as the search box lists them: headings that cannot be chosen,
// hits that tell their kind, level, fields and matched word by role name.
class StandInHits : public QStandardItemModel {
    Q_OBJECT
public:
    enum { Kind = Qt::UserRole + 1, Level, Fields, Matched };
    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names = QStandardItemModel::roleNames();
        names.insert(Kind, "kind");
        names.insert(Level, "level");
        names.insert(Fields, "fields");
        names.insert(Matched, "matched");
        return names;
    }
    void addHeading(const QString &text) {
        auto *item = new QStandardItem(text);
        item->setFlags(Qt::NoItemFlags);
        appendRow(item);
    }
    void addHit(const QString &kind, const QString &level, const QStringList &fields,
                const QString &matched = QString()) {
        auto *item = new QStandardItem(fields.join(u' '));
        item->setData(kind, Kind);
        item->setData(level, Level);
        item->setData(fields, Fields);
        item->setData(matched, Matched);
        appendRow(item);
    }
};

// Notes the row that Enter opens.
class StandInHitList : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;
    QList<int> opened;

protected:
    void keyPressEvent(QKeyEvent *e) override {
        if (e->key() == Qt::Key_Return)
            opened << currentIndex().row();
        else
            QListView::keyPressEvent(e);
    }
};

// Keeps every key press it is sent.
class StandInKeys : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    struct Press {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    QList<Press> presses;
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override {
        presses.append({e->key(), e->modifiers(), e->text()});
    }
    void keyReleaseEvent(QKeyEvent *) override { ++releases; }
};

// A window of its own, as the plate viewer is, that says what it shows.
class StandInViewer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int plateNumber READ plateNumber)
    Q_PROPERTY(int plateCount READ plateCount)
    Q_PROPERTY(double zoom READ zoom)
    Q_PROPERTY(int rotation READ rotation)
    Q_PROPERTY(bool inverted READ inverted)
    Q_PROPERTY(bool compare READ compare)
    Q_PROPERTY(QString caption READ caption)
    Q_PROPERTY(bool loading READ loading)
public:
    int plateNumber() const { return m_loading ? 3 : 4; }
    int plateCount() const { return 24; }
    double zoom() const { return 1.5625; }
    int rotation() const { return 270; }
    bool inverted() const { return true; }
    bool compare() const { return false; }
    QString caption() const { return QStringLiteral("Registre d'Alsace, tome 1, Jean\nLefèvre"); }
    bool loading() const { return m_loading; }
    bool m_loading = false;
};

// Runs a script on the driver: the output, or "error: ..." of the first failure.
QString runScript(Driver &driver, const QString &script) {
    QString out;
    for (const QString &line : script.split(u'\n')) {
        const bool ok = driver.run(line);
        out += driver.takeOutput();
        if (!ok)
            return out + QStringLiteral("error: ") + driver.error() + u'\n';
    }
    return out;
}

} // namespace

class TestDriveDumps : public QObject {
    Q_OBJECT

    // A grid of four thumbnails, two per row, inside cells that sit in the
    // scroll content: their rectangle is relative to the content, not to the cell.
    struct GridTree {
        StandInWindow window;
        StandInGrid *grid = nullptr;
        QList<StandInThumbnail *> thumbnails;
        GridTree() {
            window.resize(600, 500);
            grid = new StandInGrid(&window);
            grid->setObjectName("scbOUVE");
            grid->setGeometry(0, 0, 400, 300);
            auto *content = new QWidget;
            content->resize(380, 620);
            // tbi0 tbi1 on the first row, tbi2 tbi3 on the second, made out of order.
            const struct {
                int number, tag, cellLeft, cellTop;
                const char *hint;
            } cells[] = {{3, 13, 180, 310, "Dumesnil"},
                         {0, 10, 0, 0, "Le Bihan\nmarchand"},
                         {2, 12, 0, 310, "Œillet\tdrapier"},
                         {1, 11, 180, 0, ""}};
            for (const auto &c : cells) {
                auto *cell = new QWidget(content);
                cell->setGeometry(c.cellLeft, c.cellTop, 170, 300);
                auto *t = new StandInThumbnail(c.tag, cell);
                t->setObjectName(QStringLiteral("tbi%1").arg(c.number));
                t->setGeometry(10, 5, 150, 200 + c.number);
                t->setToolTip(QString::fromUtf8(c.hint));
                thumbnails << t;
            }
            grid->setWidget(content);
            window.show();
        }
    };

private slots:
    void gridInCellOrder() {
        GridTree tree;
        Driver driver(&tree.window);
        QCOMPARE(runScript(driver, "dump grid"),
                 QString("#grid lgu 150 nCol 2 nLig 4 height 620 enabled 1\n"
                         "tbi0\t10\t10\t5\t150\t200\tLe Bihan\\nmarchand\n"
                         "tbi1\t11\t190\t5\t150\t201\t\n"
                         "tbi2\t12\t10\t315\t150\t202\tŒillet\\tdrapier\n"
                         "tbi3\t13\t190\t315\t150\t203\tDumesnil\n"
                         ".\n"));
        tree.grid->setEnabled(false);
        QVERIFY(runScript(driver, "dump grid")
                    .startsWith("#grid lgu 150 nCol 2 nLig 4 height 620 enabled 0\n"));
    }

    void gridWithoutItsObjects() {
        QWidget bare;
        Driver driver(&bare);
        QCOMPARE(runScript(driver, "dump grid"), QString("error: unknown object: scbOUVE\n"));
        auto *plain = new QScrollArea(&bare);
        plain->setObjectName("scbOUVE");
        QCOMPARE(runScript(driver, "dump grid"), QString("error: scbOUVE has no property lgu\n"));
    }

    void clickOnAThumbnailPressesAtItsCentre() {
        GridTree tree;
        Driver driver(&tree.window);
        StandInThumbnail *tbi2 = tree.window.findChild<StandInThumbnail *>("tbi2");
        QCOMPARE(runScript(driver, "click tbi2"), QString());
        QCOMPARE(tbi2->presses, QList<QPoint>{QPoint(75, 101)});
        QCOMPARE(tbi2->releases, QList<QPoint>{QPoint(75, 101)});
        QCOMPARE(tree.window.findChild<StandInThumbnail *>("tbi1")->presses.size(), 0);
        QCOMPARE(runScript(driver, "click tbi7"), QString("error: unknown object: tbi7\n"));
        tbi2->setEnabled(false);
        QCOMPARE(runScript(driver, "click tbi2"), QString("error: tbi2 is disabled\n"));
    }

    void detail() {
        QWidget window;
        auto *miniature = new StandInImage(&window);
        miniature->setObjectName("imminiat");
        auto *book = new QLabel(&window);
        book->setObjectName("imlivre");
        Driver driver(&window);
        QCOMPARE(runScript(driver, "dump detail"), QString("error: unknown object: nomDet\n"));
        auto *text = new QPlainTextEdit(&window);
        text->setObjectName("nomDet");
        QCOMPARE(runScript(driver, "dump detail"), QString("#imminiat 120 160 imlivre 0 0\n.\n"));
        QPixmap page(300, 420);
        page.fill(Qt::white);
        book->setPixmap(page);
        text->setPlainText(QStringLiteral("Le Bihan\nmarchand à Rennes"));
        QCOMPARE(runScript(driver, "dump detail"),
                 QString("#imminiat 120 160 imlivre 300 420\nLe Bihan\nmarchand à Rennes\n.\n"));
    }

    void stateInItsOrderWithoutTheMissingFields() {
        StandInWindow window;
        new StandInClassesView(&window); // declared before the names view on purpose
        new StandInNamesView(&window);
        Driver driver(&window);
        QCOMPARE(runScript(driver, "dump state"),
                 QString("lecran 2\ndecompNoms 3\nlarub Drapiers\n"
                         "CLhtml integral/quorvel/classes/00004.html\n.\n"));
        QCOMPARE(runScript(driver, "property decompNoms"), QString("decompNoms 3\n"));
        QCOMPARE(runScript(driver, "property rnag"),
                 QString("error: no object has the property rnag\n"));
    }

    void messageBoxesAreRecordedAndClosed() {
        QWidget window;
        auto *modal = new QPushButton("modal", &window);
        modal->setObjectName("xbtModal");
        connect(modal, &QPushButton::clicked, &window, [&window] {
            QMessageBox::warning(&window, "Orvanel", "Le registre est introuvable.");
        });
        auto *modeless = new QPushButton("modeless", &window);
        modeless->setObjectName("xbtModeless");
        modeless->move(0, 40);
        connect(modeless, &QPushButton::clicked, &window, [&window] {
            auto *box = new QMessageBox(QMessageBox::Information, "Orvanel",
                                        "Première ligne\nseconde ligne", QMessageBox::Ok, &window);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->show();
        });
        window.show();
        Driver driver(&window);
        // The modal box would block the script if it were not closed.
        QCOMPARE(runScript(driver, "click xbtModal\nclick xbtModeless\nidle 50\ndump messages"),
                 QString("Le registre est introuvable.\nPremière ligne\\nseconde ligne\n.\n"));
        QCOMPARE(runScript(driver, "dump messages"), QString(".\n"));
        QVERIFY(window.findChildren<QMessageBox *>().isEmpty() ||
                !window.findChild<QMessageBox *>()->isVisible());
    }

    void chooseEmitsWhatAUserChoiceEmits() {
        QWidget window;
        auto *combo = new QComboBox(&window);
        combo->setObjectName("cbO21");
        combo->addItems({"Toutes", "Paris", "Rouen", "paris"});
        window.show();
        QSignalSpy activated(combo, &QComboBox::activated);
        QSignalSpy texts(combo, &QComboBox::textActivated);
        Driver driver(&window);
        QCOMPARE(runScript(driver, "choose cbO21 paris\nchoose-at cbO21 1\ndump cbO21"),
                 QString("#selected 1 enabled 1\nToutes\nParis\nRouen\nparis\n.\n"));
        QCOMPARE(activated.size(), 2);
        QCOMPARE(activated.at(0).first().toInt(), 3); // exact case, not the first "Paris"
        QCOMPARE(activated.at(1).first().toInt(), 1);
        QCOMPARE(texts.at(1).first().toString(), QString("Paris"));
        // Choosing the entry already selected is still a user's choice.
        QCOMPARE(runScript(driver, "choose cbO21 Paris"), QString());
        QCOMPARE(activated.size(), 3);
        combo->setEnabled(false);
        QCOMPARE(runScript(driver, "choose cbO21 Rouen"), QString("error: cbO21 is disabled\n"));
        QCOMPARE(activated.size(), 3);
    }

    void typeReplacesTheTextAndPressesEnter() {
        QWidget window;
        auto *combo = new QComboBox(&window);
        combo->setObjectName("cbN13");
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems({"Le Bihan", "Le Gall", "Lefèvre"});
        combo->setCurrentIndex(0);
        window.show();
        QSignalSpy activated(combo, &QComboBox::activated);
        Driver driver(&window);
        QCOMPARE(runScript(driver, "type cbN13 Lefèvre"), QString());
        QCOMPARE(combo->lineEdit()->text(), QString("Lefèvre"));
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toInt(), 2);
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(runScript(driver, "type xlbN05 12"), QString("error: unknown object: xlbN05\n"));
    }

    // A list view prints its rows: headings after "#", hits as kind, level,
    // fields and the matched word; choose-at counts the hits only.
    void listRows() {
        QWidget window;
        auto *list = new StandInHitList(&window);
        list->setObjectName("searchResults");
        StandInHits hits;
        hits.addHeading("Noms (2)");
        hits.addHit("nom", "exact", {"Jean Lefèvre", "", "Registre de Rouen", "Normandie"});
        hits.addHit("nom", "phonetique", {"Anne Lefebvre", "veuve\tDupont", "", ""}, "lefebvre");
        hits.addHeading("Communautés (1)");
        hits.addHit("communaute", "partout", {"Rouen", "Drapiers", "Elbeuf"});
        list->setModel(&hits);
        window.show();
        Driver driver(&window);
        QCOMPARE(
            runScript(driver, "dump searchResults"),
            QString(
                "#results 3\n#Noms (2)\nnom\texact\tJean Lefèvre\t\tRegistre de "
                "Rouen\tNormandie\nnom\tphonetique\tAnne Lefebvre\tveuve\\tDupont\t\t\t≈ "
                "lefebvre\n#Communautés (1)\ncommunaute\tpartout\tRouen\tDrapiers\tElbeuf\n.\n"));
        QCOMPARE(runScript(driver, "choose-at searchResults 2\nchoose-at searchResults 0"),
                 QString());
        QCOMPARE(list->opened, QList<int>({4, 1}));
        QCOMPARE(runScript(driver, "choose-at searchResults 3"),
                 QString("error: searchResults: no row at 3 (3 rows)\n"));
        list->hide();
        QCOMPARE(runScript(driver, "choose-at searchResults 0"),
                 QString("error: searchResults is not visible\n"));
    }

    // dump focus: the Tab stops of what is shown, in order, each with its
    // role and name; the hidden and the disabled are not stops.
    void focusChain() {
        QWidget window;
        auto *first = new QPushButton("Classements", &window);
        first->setObjectName("xbtBas2");
        auto *list = new QComboBox(&window);
        list->setObjectName("cbL11");
        list->setAccessibleName("Classe");
        auto *hidden = new QPushButton("Caché", &window);
        hidden->setObjectName("hidden");
        hidden->hide();
        auto *off = new QLineEdit(&window);
        off->setObjectName("off");
        off->setEnabled(false);
        auto *field = new QLineEdit(&window);
        field->setObjectName("searchField");
        field->setAccessibleName("Rechercher");
        QWidget::setTabOrder(list, first); // the list before the button
        window.show();
        Driver driver(&window);
        QCOMPARE(runScript(driver, "dump focus"),
                 QString("cbL11\tComboBox\tClasse\nxbtBas2\tButton\tClassements\n"
                         "searchField\tEditableText\tRechercher\n.\n"));
    }

    // keys types without Enter, after what the field holds.
    void keysTypeWithoutEnter() {
        QWidget window;
        auto *edit = new QLineEdit("le", &window);
        edit->setObjectName("searchField");
        window.show();
        QSignalSpy edited(edit, &QLineEdit::textEdited);
        QSignalSpy entered(edit, &QLineEdit::returnPressed);
        Driver driver(&window);
        QCOMPARE(runScript(driver, "keys searchField fèvre"), QString());
        QCOMPARE(edit->text(), QString("lefèvre"));
        QCOMPARE(edited.size(), 5);
        QCOMPARE(entered.size(), 0);
        edit->hide();
        QCOMPARE(runScript(driver, "keys searchField x"),
                 QString("error: searchField is not visible\n"));
    }

    // Each key of the sequence is pressed and released on the object named,
    // with the text a keyboard gives.
    void keysReachTheNamedWidget_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ctrl+Shift+C") << "Ctrl+Shift+C" << int(Qt::Key_C)
                                      << int(Qt::ControlModifier | Qt::ShiftModifier) << "";
        QTest::newRow("Shift+Return")
            << "Shift+Return" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "\r";
        QTest::newRow("?") << "?" << int(Qt::Key_Question) << 0 << "?";
        QTest::newRow("R") << "R" << int(Qt::Key_R) << 0 << "r";
        QTest::newRow("Shift+R") << "Shift+R" << int(Qt::Key_R) << int(Qt::ShiftModifier) << "R";
        QTest::newRow("PgDown") << "PgDown" << int(Qt::Key_PageDown) << 0 << "";
        QTest::newRow("Backspace") << "Backspace" << int(Qt::Key_Backspace) << 0 << "\b";
        QTest::newRow("F1") << "F1" << int(Qt::Key_F1) << 0 << "";
    }
    void keysReachTheNamedWidget() {
        QFETCH(QString, keys);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QWidget window;
        auto *target = new StandInKeys(&window);
        target->setObjectName("tbi3");
        auto *other = new StandInKeys(&window);
        other->setObjectName("tbi4");
        window.show();
        Driver driver(&window);
        QCOMPARE(runScript(driver, "key tbi3 " + keys), QString());
        QCOMPARE(target->presses.size(), 1);
        QCOMPARE(target->releases, 1);
        QCOMPARE(target->presses[0].key, key);
        QCOMPARE(int(target->presses[0].modifiers), modifiers);
        QCOMPARE(target->presses[0].text, text);
        QVERIFY(other->presses.isEmpty());
    }

    void keySequencesAndTheirErrors() {
        QWidget window;
        auto *target = new StandInKeys(&window);
        target->setObjectName("plateCanvas");
        window.show();
        Driver driver(&window);
        QCOMPARE(runScript(driver, "key plateCanvas 1, 0"), QString());
        QCOMPARE(target->presses.size(), 2);
        QCOMPARE(target->presses[1].key, int(Qt::Key_0));
        QCOMPARE(runScript(driver, "key plateCanvas Ctrl+Frobnicate"),
                 QString("error: unknown key in: Ctrl+Frobnicate\n"));
        QCOMPARE(runScript(driver, "key plateCanvas"), QString("error: usage: key OBJ KEYS\n"));
        QCOMPARE(runScript(driver, "key nowhere R"), QString("error: unknown object: nowhere\n"));
        target->hide();
        QCOMPARE(runScript(driver, "key plateCanvas R"),
                 QString("error: plateCanvas is not visible\n"));
        QCOMPARE(target->presses.size(), 2);
    }

    void clipboardText() {
        QWidget window;
        Driver driver(&window);
        QGuiApplication::clipboard()->setText(QStringLiteral("Planche A01 — Jean.\nsuite"));
        QCOMPARE(runScript(driver, "dump clipboard"), QString("Planche A01 — Jean.\\nsuite\n.\n"));
        QGuiApplication::clipboard()->clear();
        QCOMPARE(runScript(driver, "dump clipboard"), QString("\n.\n"));
    }

    // The viewer is another window: found there, dumped once it has loaded.
    void viewerInAWindowOfItsOwn() {
        QWidget window;
        window.show();
        StandInViewer viewer;
        viewer.setObjectName("plateViewer");
        Driver driver(&window);
        QCOMPARE(runScript(driver, "dump plateViewer"),
                 QString("error: unknown object: plateViewer\n")); // not shown
        viewer.show();
        viewer.m_loading = true;
        QTimer::singleShot(150, &viewer, [&viewer] { viewer.m_loading = false; });
        QCOMPARE(runScript(driver, "dump plateViewer"),
                 QString("#viewer plate 4 of 24 zoom 1.56 rotation 270 inverted 1 compare 0\n"
                         "Registre d'Alsace, tome 1, Jean\\nLefèvre\n.\n"));
        auto *keys = new StandInKeys(&viewer);
        keys->setObjectName("plateCanvas");
        keys->show();
        QCOMPARE(runScript(driver, "key plateCanvas I"), QString());
        QCOMPARE(keys->presses.size(), 1);
    }

    void commandErrors_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        QTest::newRow("choose without text") << "choose cbO21"
                                             << "usage: choose OBJ TEXT";
        QTest::newRow("choose-at not a number") << "choose-at cbO21 x"
                                                << "usage: choose-at OBJ N";
        QTest::newRow("idle not a number") << "idle soon"
                                           << "usage: idle MS";
        QTest::newRow("resize to nothing") << "resize 0 0"
                                           << "usage: resize W H";
        QTest::newRow("dump with a text") << "dump cbO21 x"
                                          << "usage: dump OBJ";
        QTest::newRow("click a list") << "click cbO21"
                                      << "cbO21 is neither a button nor a thumbnail";
        QTest::newRow("type on a label") << "type xlbO04 3"
                                         << "xlbO04 has no edit field";
        QTest::newRow("keys without text") << "keys cbO21"
                                           << "usage: keys OBJ TEXT";
        QTest::newRow("a label is no web pane") << "wait-load xlbO04"
                                                << "xlbO04 is not a web pane";
        QTest::newRow("unknown command") << "open cbO21"
                                         << "unknown command: open";
    }

    void commandErrors() {
        QFETCH(QString, line);
        QFETCH(QString, error);
        QWidget window;
        auto *combo = new QComboBox(&window);
        combo->setObjectName("cbO21");
        auto *label = new QLabel("3 rubriques(s)", &window);
        label->setObjectName("xlbO04");
        window.show();
        Driver driver(&window);
        QVERIFY(!driver.run(line));
        QCOMPARE(driver.error(), error);
    }

    void theSecretNeverComesOut() {
        QWidget window;
        auto *label = new QLabel("mot de passe: s3cr3tpw", &window);
        label->setObjectName("lbSecret");
        Driver driver(&window, "s3cr3tpw");
        QCOMPARE(runScript(driver, "dump lbSecret\ndump s3cr3tpw"),
                 QString("mot de passe: ********\n.\nerror: unknown object: ********\n"));
    }

    void publicUrl_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("user and password")
            << "http://zazoreve:pw4test7@127.0.0.1:8737/integral/quorvel/noms3/00/00001.html"
            << "http://127.0.0.1:8737/integral/quorvel/noms3/00/00001.html";
        QTest::newRow("user only") << "http://zazoreve@host/a.html"
                                   << "http://host/a.html";
        QTest::newRow("none") << "http://host/aides/dico/gloss_a.html"
                              << "http://host/aides/dico/gloss_a.html";
        QTest::newRow("nothing asked yet") << ""
                                           << "";
    }

    void publicUrl() {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(orvanel::drive::publicUrl(url), shown);
    }
};

QTEST_MAIN(TestDriveDumps)
#include "tst_drive_dumps.moc"
