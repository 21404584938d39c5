#pragma once
// Runs a user's actions on a window, one command line at a time, and prints
// what the window shows. Everything is found by objectName in the window's
// object tree, and the window's state is read through read-only properties,
// so the driver knows nothing of the classes that build the screens.
//
// What the views provide for the dumps (objects found by objectName):
//
//   dump state     read-only Q_PROPERTYs on any object of the tree (the
//                  window first): int `lecran`, int `decompNoms`, QString
//                  `larub`, int `rnag`, QString `CLhtml`. A field that no
//                  object declares is left out of the dump.
//   dump grid      the object `scbOUVE` (a QScrollArea, or any widget) with
//                  read-only int properties `lgu`, `nCol`, `nLig`. Its height
//                  is the height of its scrollable content (the scroll area's
//                  widget(), else the object itself). Thumbnails are its
//                  descendants named `tbi` + digits, each with an int
//                  property `tag`; their rectangle is given relative to the
//                  scroll content; their hint is toolTip(). Cell order: by
//                  top, then left, then the number in the name.
//   dump detail    the objects `imminiat` and `imlivre`: the size of the
//                  picture each shows, from a QSize property `pictureSize`,
//                  else the pixmap of a QLabel, else 0 0; and `nomDet`, a
//                  QPlainTextEdit, QTextEdit or QLabel, whose text is printed.
//   dump OBJ       a QComboBox, QLabel, QAbstractButton or a web pane (an
//                  object with a QString property `lastRequestedUrl`, or a
//                  QWebEngineView, whose `url` property is then used).
//   click tbiN     a mouse press and release at the thumbnail's centre.
//   dump LIST      a list view (QAbstractItemView, `searchResults`): rows
//                  that cannot be chosen are headings; the others tell
//                  their roles "kind", "level", "fields" and "matched" by
//                  name (roleNames()), else their text is printed.
//   choose-at LIST N   the N-th row that can be chosen made current, then
//                  Enter.
//   key OBJ KEYS   a key press and release for each key of KEYS (Qt's text
//                  form, "Ctrl+Shift+C", "Shift+Return", "?"), sent to OBJ.
//   dump clipboard the clipboard's text.
//   dump OBJ       an object with read-only properties int `plateNumber`,
//                  `plateCount`, `rotation`, double `zoom`, bool `inverted`,
//                  `compare`, QString `caption` (the plate viewer): one line
//                  "#viewer plate N of M zoom Z rotation R inverted B
//                  compare B", then the caption. An object that declares a
//                  bool property `loading` is dumped once it is false.
// Objects are looked for in the window's tree, then in the other windows
// shown (the plate viewer is a window of its own).
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace orvanel::drive {

class Driver : public QObject {
    Q_OBJECT
public:
    // secret: a text that never reaches the output (the account password).
    explicit Driver(QWidget *window, QString secret = QString(), QObject *parent = nullptr);
    ~Driver() override;

    // Runs one script line. False when the command failed; error() says why.
    bool run(const QString &line);
    const QString &error() const { return m_error; }
    // What the commands printed since the last call, UTF-16, lines ending "\n".
    QString takeOutput();

    // Runs the event loop for ms milliseconds.
    static void idle(int ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void paneLoadStarted();
    void paneLoadFinished(bool ok);

private:
    struct PaneLoad {
        bool loading = false;
        int finished = 0;
        bool lastOk = false;
    };

    bool fail(const QString &text);
    void print(const QString &line);
    QObject *find(const QString &name) const;
    QObject *findWithProperty(const char *name) const;
    void trackPanes();

    bool choose(const QString &name, const QString &text, int position);
    bool type(const QString &name, const QString &text);
    bool keys(const QString &name, const QString &text);
    // The edit field of a line edit or an editable list that can be typed
    // in; null (and the error set) otherwise.
    QLineEdit *editField(const QString &name);
    bool chooseRow(QAbstractItemView *list, int n);
    void dumpRows(QAbstractItemView *list);
    bool click(const QString &name);
    bool key(const QString &name, const QString &keys);
    bool resize(const QString &w, const QString &h);
    bool waitLoad(const QString &name, const QString &ms);
    bool dump(const QString &name);
    bool dumpGrid();
    bool dumpDetail();
    void dumpClipboard();
    bool dumpViewer(QObject *viewer);
    void dumpState();
    void dumpMessages();
    void dumpFocus();
    bool property(const QString &name);
    bool shot(const QString &file);

    QPointer<QWidget> m_window;
    QString m_secret;
    QString m_error;
    QString m_output;
    QStringList m_messages;
    QHash<QObject *, PaneLoad> m_loads;
};

// A web pane's URL as printed: without user and password.
QString publicUrl(const QString &url);

} // namespace orvanel::drive
