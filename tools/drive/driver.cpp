/*
 * Drives the application's window from text commands, one line at a time through run. run splits
 * each line into a command, an object name and the rest of the line as text, then dispatches to a
 * handler; on failure it returns false and keeps the message in m_error. Handlers find widgets by
 * object name, in the main window first and then in other visible top-level windows, and act as a
 * user would: choosing entries, sending key and mouse events, resizing and waiting. Dump handlers
 * append lines to m_output, most blocks ending with a "." line, and takeOutput hands the buffer
 * over with the secret masked. An application-wide event filter records and closes each message
 * box shown, and trackPanes follows the load state of web panes.
 */
#include "tools/drive/driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace orvanel::drive {

namespace {

// Booleans are printed as "1" or "0" in every output line.
QString flag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// One output field on one line: line breaks and tabs written as \n and \t.
QString oneLine(QString text) {
    // The backslash is doubled first, so the \n and \t escapes added afterwards cannot be confused
    // with text that already held a backslash. "\r\n" is replaced before the lone "\r" and "\n",
    // so that pair yields one \n, not two.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\n"));
    text.replace(u'\t', QStringLiteral("\\t"));
    return text;
}

// Booleans are printed as flags, sizes as "W H" and URLs through publicUrl so that user info is
// dropped. Anything else becomes a single line.
QString valueText(const QVariant &value) {
    if (value.typeId() == QMetaType::Bool)
        return flag(value.toBool());
    if (value.typeId() == QMetaType::QSize) {
        const QSize s = value.toSize();
        return QString::number(s.width()) + u' ' + QString::number(s.height());
    }
    if (value.typeId() == QMetaType::QUrl)
        return publicUrl(value.toUrl().toString());
    return oneLine(value.toString());
}

// Only properties declared in the meta-object count. A dynamic property set with setProperty is
// not found by indexOfProperty.
bool declares(const QObject *object, const char *property) {
    return object->metaObject()->indexOfProperty(property) >= 0;
}

bool isWebPane(const QObject *object) {
    return declares(object, "lastRequestedUrl") || object->inherits("QWebEngineView");
}

// On a failed parse, value is set to 0, so callers must check the returned flag rather than the
// value.
bool toInt(const QString &text, int &value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

// The size of the picture an image of the detail panel shows.
QSize pictureSize(const QObject *image) {
    // An object's own pictureSize property comes first, then a QLabel's pixmap. Otherwise the size
    // is 0 x 0, so a missing picture prints as "0 0".
    if (declares(image, "pictureSize"))
        return image->property("pictureSize").toSize();
    if (const auto *label = qobject_cast<const QLabel *>(image)) {
        const QPixmap pixmap = label->pixmap();
        if (!pixmap.isNull())
            return pixmap.size();
    }
    return QSize(0, 0);
}

// sendEvent delivers synchronously to the widget, without the window system. With a key code of 0,
// the widget takes the event's text as the typed character.
void sendKey(QWidget *target, int key, const QString &text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// The click lands at the widget's centre. The press carries LeftButton in the buttons held, and
// the release passes NoButton, since no button is held once it is released.
void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButtons buttons) {
    const QPointF local = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The text a key press carries, as a keyboard gives it.
QString keyText(QKeyCombination combination) {
    // Ctrl, Alt or Meta produce no text, so the widget treats the key as a shortcut. Return, Tab,
    // Backspace and Escape give their control characters. Other codes below 0x20, or from Qt's
    // special-key range at 0x01000000 and up, give none. Letter codes are uppercase, so "A"
    // becomes "a" and "Shift+A" becomes "A".
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QString();
    switch (combination.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        break;
    }
    const int code = int(combination.key());
    if (code < 0x20 || code >= 0x01000000)
        return QString();
    const char32_t character = char32_t(code);
    const QString text = QString::fromUcs4(&character, 1);
    return mods & Qt::ShiftModifier ? text.toUpper() : text.toLower();
}

const QRegularExpression &thumbnailName() {
    // The pattern is compiled once. Thumbnail names are "tbi" followed by digits, and the captured
    // number breaks ties when dumpGrid sorts cells.
    static const QRegularExpression re(QStringLiteral("^tbi(\\d+)$"));
    return re;
}

} // namespace

// An empty string is returned unchanged. Otherwise RemoveUserInfo drops any user name and
// password, so credentials never reach the output.
QString publicUrl(const QString &url) {
    if (url.isEmpty())
        return url;
    return QUrl(url).adjusted(QUrl::RemoveUserInfo).toString();
}

// The filter is installed on the application, so message boxes from any window are seen. Panes
// that already exist are tracked at once, and panes created later are picked up by the trackPanes
// call in each run.
Driver::Driver(QWidget *window, QString secret, QObject *parent)
    : QObject(parent), m_window(window), m_secret(std::move(secret)) {
    qApp->installEventFilter(this);
    trackPanes();
}

// The filter must be removed here, or the application would keep calling into a destroyed object.
Driver::~Driver() {
    qApp->removeEventFilter(this);
}

// Panes are matched by class name and connected with string SIGNAL and SLOT, which need no
// declaration of the pane's class here. Already tracked panes are skipped, so the call from every
// run adds no duplicate connections. Removing the entry on destroyed keeps freed pointers out of
// m_loads.
void Driver::trackPanes() {
    const QList<QObject *> all = m_window->findChildren<QObject *>();
    for (QObject *object : all) {
        if (!object->inherits("QWebEngineView") || m_loads.contains(object))
            continue;
        m_loads.insert(object, PaneLoad{});
        connect(object, SIGNAL(loadStarted()), this, SLOT(paneLoadStarted()));
        connect(object, SIGNAL(loadFinished(bool)), this, SLOT(paneLoadFinished(bool)));
        connect(object, &QObject::destroyed, this, [this, object] { m_loads.remove(object); });
    }
}

// sender() is the pane that emitted the signal. operator[] creates a default entry if the pane is
// not yet there.
void Driver::paneLoadStarted() {
    m_loads[sender()].loading = true;
}

// finished counts completed loads, which lets waitLoad tell "never loaded" apart from "loaded".
// lastOk keeps only the latest load's result.
void Driver::paneLoadFinished(bool ok) {
    PaneLoad &load = m_loads[sender()];
    load.loading = false;
    ++load.finished;
    load.lastOk = ok;
}

// The filter never consumes an event and only observes Show. Each message box's text is kept for
// "dump messages". The escape button is clicked first, then the default button, and done(Rejected)
// is the fallback if the box is still visible.
bool Driver::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            m_messages << box->text();
            // Closed from the box's own event loop, so that exec() returns.
            QTimer::singleShot(0, box, [box] {
                if (QAbstractButton *escape = box->escapeButton())
                    escape->click();
                else if (QPushButton *standard = box->defaultButton())
                    standard->click();
                if (box->isVisible())
                    box->done(QDialog::Rejected);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

// A local event loop lets timers, painting and queued signals run for the given time. A negative
// value is clamped to 0, which still gives one pass through the loop.
void Driver::idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(qMax(0, ms), &loop, &QEventLoop::quit);
    loop.exec();
}

// The buffer is emptied as it is handed over. The secret is masked only on the way out, and only
// when it is non-empty.
QString Driver::takeOutput() {
    QString out = std::exchange(m_output, QString());
    if (!m_secret.isEmpty())
        out.replace(m_secret, QStringLiteral("********"));
    return out;
}

// The result is always false, so a handler can return fail(...) directly. The secret is masked as
// in takeOutput.
bool Driver::fail(const QString &text) {
    m_error = text;
    if (!m_secret.isEmpty())
        m_error.replace(m_secret, QStringLiteral("********"));
    return false;
}

// Each printed line ends with a newline, including the "." terminators.
void Driver::print(const QString &line) {
    m_output += line;
    m_output += u'\n';
}

// The search goes to the main window itself, then any of its descendants, then each other visible
// top-level window and its descendants. The first match wins, so later objects with the same name
// are never reached. An empty name finds nothing.
QObject *Driver::find(const QString &name) const {
    if (!m_window || name.isEmpty())
        return nullptr;
    if (m_window->objectName() == name)
        return m_window;
    if (QObject *inside = m_window->findChild<QObject *>(name))
        return inside;
    // The other windows shown, the plate viewer among them.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window == m_window || !window->isVisible())
            continue;
        if (window->objectName() == name)
            return window;
        if (QObject *inside = window->findChild<QObject *>(name))
            return inside;
    }
    return nullptr;
}

// Only the main window and its descendants are searched, the window first and then findChildren
// order. The first object declaring the property is returned.
QObject *Driver::findWithProperty(const char *name) const {
    if (!m_window)
        return nullptr;
    if (declares(m_window, name))
        return m_window;
    const QList<QObject *> all = m_window->findChildren<QObject *>();
    for (QObject *object : all) {
        if (declares(object, name))
            return object;
    }
    return nullptr;
}

// Trailing CR and LF are stripped, and blank or "#" lines succeed without doing anything. m_error
// is cleared first, so after a call it holds only this command's failure.
bool Driver::run(const QString &rawLine) {
    m_error.clear();
    QString line = rawLine;
    while (line.endsWith(u'\r') || line.endsWith(u'\n'))
        line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
        return true;

    // COMMAND [OBJ [TEXT...]]: the text is the rest of the line, as written.
    const QString rest = line.mid(line.indexOf(trimmed.at(0)));
    // Only the first two spaces split the line, so the text keeps its own spacing. For example,
    // "type cbX  Saint Lô" gives object "cbX" and text " Saint Lô".
    const qsizetype cut1 = rest.indexOf(u' ');
    const QString command = cut1 < 0 ? rest : rest.left(cut1);
    const QString afterCommand = cut1 < 0 ? QString() : rest.mid(cut1 + 1);
    const qsizetype cut2 = afterCommand.indexOf(u' ');
    const QString object = cut2 < 0 ? afterCommand : afterCommand.left(cut2);
    const QString text = cut2 < 0 ? QString() : afterCommand.mid(cut2 + 1);
    // hasText is true whenever a second space exists, even with nothing after it. A line such as
    // "choose cbX " with a trailing space therefore looks for an empty entry.
    const bool hasText = cut2 >= 0;

    if (!m_window)
        return fail(QStringLiteral("the window has gone"));
    // Called before every command, so panes created since the last one are tracked before
    // wait-load looks for them.
    trackPanes();

    const auto usage = [this](const char *form) {
        return fail(QStringLiteral("usage: ") + QLatin1String(form));
    };
    if (command == QLatin1String("choose")) {
        if (object.isEmpty() || !hasText)
            return usage("choose OBJ TEXT");
        return choose(object, text, -1);
    }
    if (command == QLatin1String("choose-at")) {
        int n = 0;
        if (object.isEmpty() || !toInt(text, n))
            return usage("choose-at OBJ N");
        return choose(object, QString(), n);
    }
    if (command == QLatin1String("keys")) {
        if (object.isEmpty() || !hasText)
            return usage("keys OBJ TEXT");
        return keys(object, text);
    }
    if (command == QLatin1String("type")) {
        if (object.isEmpty() || !hasText)
            return usage("type OBJ TEXT");
        return type(object, text);
    }
    if (command == QLatin1String("click")) {
        if (object.isEmpty() || hasText)
            return usage("click OBJ");
        return click(object);
    }
    if (command == QLatin1String("key")) {
        if (object.isEmpty() || !hasText)
            return usage("key OBJ KEYS");
        return key(object, text);
    }
    // The width and height come from the object and text slots. A third word lands in the text and
    // makes the height parse fail.
    if (command == QLatin1String("resize"))
        return resize(object, text);
    if (command == QLatin1String("idle")) {
        int ms = 0;
        // idle parses the whole rest of the line, so "idle 50 x" fails.
        if (!toInt(afterCommand, ms) || ms < 0)
            return usage("idle MS");
        idle(ms);
        return true;
    }
    if (command == QLatin1String("wait-load")) {
        if (object.isEmpty())
            return usage("wait-load OBJ [MS]");
        return waitLoad(object, text);
    }
    if (command == QLatin1String("dump")) {
        if (object.isEmpty() || hasText)
            return usage("dump OBJ");
        return dump(object);
    }
    if (command == QLatin1String("property")) {
        if (object.isEmpty() || hasText)
            return usage("property NAME");
        return property(object);
    }
    if (command == QLatin1String("shot")) {
        // The whole rest of the line is the file name, so it may contain spaces.
        if (afterCommand.isEmpty())
            return usage("shot FILE");
        return shot(afterCommand);
    }
    return fail(QStringLiteral("unknown command: ") + command);
}

// When position is negative, the entry is found by exact, case-sensitive text; otherwise it is
// taken by position. Item views are reached only by position, so "choose" with text on a view
// fails as not a drop-down. The entry is checked before the enabled state, so a wrong entry is
// reported first. setCurrentIndex alone would not emit activated, which is why both user-choice
// signals are emitted by hand.
bool Driver::choose(const QString &name, const QString &text, int position) {
    QObject *found = find(name);
    if (!found)
        return fail(QStringLiteral("unknown object: ") + name);
    if (auto *list = qobject_cast<QAbstractItemView *>(found); list && position >= 0)
        return chooseRow(list, position);
    auto *combo = qobject_cast<QComboBox *>(found);
    if (!combo)
        return fail(name + QStringLiteral(" is not a drop-down list"));
    int index = position;
    if (index < 0) {
        index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            return fail(name + QStringLiteral(": no entry \"") + text + u'"');
    } else if (index >= combo->count()) {
        return fail(name + QStringLiteral(": no entry at ") + QString::number(index) +
                    QStringLiteral(" (") + QString::number(combo->count()) +
                    QStringLiteral(" entries)"));
    }
    if (!combo->isEnabled())
        return fail(name + QStringLiteral(" is disabled"));
    // What the list's popup does when the user picks an entry.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
    return true;
}

// The n-th row that can be chosen (headings are not), made current, then
// Enter, as the user opens it from the keyboard.
bool Driver::chooseRow(QAbstractItemView *list, int n) {
    // Only selectable rows are counted, and seen++ < n skips the first n of them. For example,
    // with heading, A, heading, B and n = 1, the headings are passed over uncounted, A is skipped
    // and B is opened. On failure, seen is the number of selectable rows.
    const QAbstractItemModel *model = list->model();
    const QString name = list->objectName();
    if (!model)
        return fail(name + QStringLiteral(" has no rows"));
    if (!list->isVisible())
        return fail(name + QStringLiteral(" is not visible"));
    int seen = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (!(model->flags(index) & Qt::ItemIsSelectable) || seen++ < n)
            continue;
        list->setFocus(Qt::OtherFocusReason);
        list->setCurrentIndex(index);
        sendKey(list, Qt::Key_Return, QStringLiteral("\r"));
        return true;
    }
    return fail(name + QStringLiteral(": no row at ") + QString::number(n) + QStringLiteral(" (") +
                QString::number(seen) + QStringLiteral(" rows)"));
}

// A drop-down maps to its line edit, which a non-editable drop-down lacks, so that case fails as
// having no edit field. On failure the message is already recorded, and callers just return false.
QLineEdit *Driver::editField(const QString &name) {
    QObject *found = find(name);
    if (!found) {
        fail(QStringLiteral("unknown object: ") + name);
        return nullptr;
    }
    QLineEdit *edit = qobject_cast<QLineEdit *>(found);
    if (auto *combo = qobject_cast<QComboBox *>(found))
        edit = combo->lineEdit();
    if (!edit)
        fail(name + QStringLiteral(" has no edit field"));
    else if (!edit->isEnabled())
        fail(name + QStringLiteral(" is disabled"));
    else if (!edit->isVisible())
        fail(name + QStringLiteral(" is not visible"));
    else
        return edit;
    return nullptr;
}

// The field's whole content is replaced and then committed with Return, as when a user retypes a
// field and confirms it.
bool Driver::type(const QString &name, const QString &text) {
    QLineEdit *edit = editField(name);
    if (!edit)
        return false;
    edit->setFocus(Qt::OtherFocusReason);
    // Select all, then type over it key by key, then Enter.
    edit->selectAll();
    sendKey(edit, Qt::Key_Backspace, QString());
    for (const QChar c : text)
        sendKey(edit, 0, QString(c));
    sendKey(edit, Qt::Key_Return, QStringLiteral("\r"));
    return true;
}

// Characters are inserted at the cursor with no clearing and no Enter, so the text stays
// uncommitted and any completion pop-up it opens stays open.
bool Driver::keys(const QString &name, const QString &text) {
    QLineEdit *edit = editField(name);
    if (!edit)
        return false;
    edit->setFocus(Qt::OtherFocusReason);
    for (const QChar c : text)
        sendKey(edit, 0, QString(c));
    return true;
}

// Buttons go through click(), which emits clicked and toggles checkable buttons. Any other widget
// is clicked only if its name matches the thumbnail pattern, and then gets a real press and
// release at its centre.
bool Driver::click(const QString &name) {
    QObject *found = find(name);
    if (!found)
        return fail(QStringLiteral("unknown object: ") + name);
    auto *widget = qobject_cast<QWidget *>(found);
    if (!widget)
        return fail(name + QStringLiteral(" cannot be clicked"));
    if (!widget->isEnabled())
        return fail(name + QStringLiteral(" is disabled"));
    if (!widget->isVisible())
        return fail(name + QStringLiteral(" is not visible"));
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->click();
        return true;
    }
    if (!thumbnailName().match(name).hasMatch())
        return fail(name + QStringLiteral(" is neither a button nor a thumbnail"));
    sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, Qt::NoButton);
    return true;
}

// Keys are parsed as portable text, such as "Ctrl+F" or "Tab, Escape", with at most four
// combinations. Every combination is checked before any is sent, so an unknown key sends nothing.
bool Driver::key(const QString &name, const QString &keys) {
    QObject *found = find(name);
    if (!found)
        return fail(QStringLiteral("unknown object: ") + name);
    auto *widget = qobject_cast<QWidget *>(found);
    if (!widget)
        return fail(name + QStringLiteral(" takes no keys"));
    if (!widget->isEnabled())
        return fail(name + QStringLiteral(" is disabled"));
    if (!widget->isVisible())
        return fail(name + QStringLiteral(" is not visible"));
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (sequence.isEmpty())
        return fail(QStringLiteral("no keys in: ") + keys);
    for (int i = 0; i < sequence.count(); ++i) {
        if (sequence[i].key() == Qt::Key_unknown)
            return fail(QStringLiteral("unknown key in: ") + keys);
    }
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination combination = sequence[i];
        const QString text = keyText(combination);
        // The widget may go with the key (Escape closes a window).
        QPointer<QWidget> target(widget);
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers(), text);
        QApplication::sendEvent(target, &press);
        // If the press destroyed the widget, the remaining keys are dropped and the command still
        // succeeds.
        if (!target)
            break;
        QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers(),
                          text);
        QApplication::sendEvent(target, &release);
    }
    return true;
}

// Both values must be positive integers. Only the main window is resized.
bool Driver::resize(const QString &w, const QString &h) {
    int width = 0, height = 0;
    if (!toInt(w, width) || !toInt(h, height) || width <= 0 || height <= 0)
        return fail(QStringLiteral("usage: resize W H"));
    m_window->resize(width, height);
    return true;
}

// The time limit defaults to 30000 ms, and a negative or unparsable value is a usage error. A pane
// is settled when it is not loading and has finished at least once. If it declares
// lastRequestedUrl, the path of its current url must also equal that path; host and query are not
// compared. Polling uses idle so that the load signals can arrive. The result prints as "loaded 1"
// or "loaded 0".
bool Driver::waitLoad(const QString &name, const QString &ms) {
    int timeout = 30000;
    if (!ms.isEmpty() && (!toInt(ms, timeout) || timeout < 0))
        return fail(QStringLiteral("usage: wait-load OBJ [MS]"));
    QObject *pane = find(name);
    if (!pane)
        return fail(QStringLiteral("unknown object: ") + name);
    if (!m_loads.contains(pane))
        return fail(name + QStringLiteral(" is not a web pane"));
    const auto settled = [this, pane] {
        const PaneLoad &load = m_loads.value(pane);
        if (load.loading || load.finished == 0)
            return false;
        if (!declares(pane, "lastRequestedUrl"))
            return true;
        const QUrl wanted(pane->property("lastRequestedUrl").toString());
        return pane->property("url").toUrl().path() == wanted.path();
    };
    QDeadlineTimer deadline(timeout);
    while (!settled()) {
        if (deadline.hasExpired())
            return fail(name + QStringLiteral(": page not loaded after ") +
                        QString::number(timeout) + QStringLiteral(" ms"));
        idle(20);
    }
    print(QStringLiteral("loaded ") + flag(m_loads.value(pane).lastOk));
    return true;
}

bool Driver::dump(const QString &name) {
    if (name == QLatin1String("grid"))
        return dumpGrid();
    if (name == QLatin1String("detail"))
        return dumpDetail();
    if (name == QLatin1String("state")) {
        dumpState();
        return true;
    }
    if (name == QLatin1String("messages")) {
        dumpMessages();
        return true;
    }
    if (name == QLatin1String("focus")) {
        dumpFocus();
        return true;
    }
    if (name == QLatin1String("clipboard")) {
        dumpClipboard();
        return true;
    }
    QObject *found = find(name);
    if (!found)
        return fail(QStringLiteral("unknown object: ") + name);
    if (auto *combo = qobject_cast<QComboBox *>(found)) {
        print(QStringLiteral("#selected ") + QString::number(combo->currentIndex()) +
              QStringLiteral(" enabled ") + flag(combo->isEnabled()));
        for (int i = 0; i < combo->count(); ++i)
            print(oneLine(combo->itemText(i)));
    } else if (auto *label = qobject_cast<QLabel *>(found)) {
        print(label->text());
    } else if (auto *button = qobject_cast<QAbstractButton *>(found)) {
        print(QStringLiteral("enabled ") + flag(button->isEnabled()) + QStringLiteral(" visible ") +
              flag(button->isVisible()));
    } else if (auto *list = qobject_cast<QAbstractItemView *>(found)) {
        dumpRows(list);
        return true;
    } else if (declares(found, "plateNumber")) {
        return dumpViewer(found);
    } else if (isWebPane(found)) {
        const QString url = declares(found, "lastRequestedUrl")
                                ? found->property("lastRequestedUrl").toString()
                                : found->property("url").toUrl().toString();
        print(publicUrl(url));
    } else {
        return fail(name + QStringLiteral(" cannot be dumped (") +
                    QLatin1String(found->metaObject()->className()) + u')');
    }
    print(QStringLiteral("."));
    return true;
}

bool Driver::dumpGrid() {
    // The header is "#grid", then each of the three required properties and its value, then the
    // content height and the enabled flag.
    auto *grid = qobject_cast<QWidget *>(find(QStringLiteral("scbOUVE")));
    if (!grid)
        return fail(QStringLiteral("unknown object: scbOUVE"));
    QWidget *content = grid;
    // When the grid is a scroll area, cells are measured against its inner widget, so their
    // positions do not change with scrolling.
    if (auto *area = qobject_cast<QScrollArea *>(grid); area && area->widget())
        content = area->widget();
    QStringList header{QStringLiteral("#grid")};
    for (const char *field : {"lgu", "nCol", "nLig"}) {
        if (!declares(grid, field))
            return fail(QStringLiteral("scbOUVE has no property ") + QLatin1String(field));
        header << QLatin1String(field) << QString::number(grid->property(field).toInt());
    }
    header << QStringLiteral("height") << QString::number(content->height())
           << QStringLiteral("enabled") << flag(grid->isEnabled());
    print(header.join(u' '));

    struct Cell {
        QWidget *widget;
        QRect rect;
        int number;
    };
    QList<Cell> cells;
    const QList<QWidget *> all = grid->findChildren<QWidget *>();
    for (QWidget *w : all) {
        const auto match = thumbnailName().match(w->objectName());
        if (!match.hasMatch())
            continue;
        // Cells inside the content are mapped to its coordinates. Any other cell keeps its
        // position relative to its own parent.
        const QPoint topLeft =
            content->isAncestorOf(w) ? w->mapTo(content, QPoint(0, 0)) : w->pos();
        cells.append({w, QRect(topLeft, w->size()), match.captured(1).toInt()});
    }
    // Cells are ordered row by row, left to right, with the thumbnail number breaking ties between
    // cells at the same spot.
    std::sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
        if (a.rect.top() != b.rect.top())
            return a.rect.top() < b.rect.top();
        if (a.rect.left() != b.rect.left())
            return a.rect.left() < b.rect.left();
        return a.number < b.number;
    });
    for (const Cell &c : cells) {
        // Each cell prints its name, tag, x, y, width, height and tooltip, separated by tabs. A
        // tag that is not an integer prints as 0.
        const QStringList fields{
            c.widget->objectName(),          QString::number(c.widget->property("tag").toInt()),
            QString::number(c.rect.left()),  QString::number(c.rect.top()),
            QString::number(c.rect.width()), QString::number(c.rect.height()),
            oneLine(c.widget->toolTip())};
        print(fields.join(u'\t'));
    }
    print(QStringLiteral("."));
    return true;
}

// "#results N" (the rows that can be chosen), then each row: a heading as
// "#" and its text, a chosen row as its "kind", "level" and "fields" roles
// (with the "matched" word as "≈ word"), tab-separated, or its text.
void Driver::dumpRows(QAbstractItemView *list) {
    // Roles are looked up by name, and key returns -1 when a name is absent. Without all of kind,
    // level and fields, a row prints as its display text. Lines are collected first because the
    // count header must come before them. Without a model, only "#results 0" and "." are printed.
    const QAbstractItemModel *model = list->model();
    const int rows = model ? model->rowCount() : 0;
    const QHash<int, QByteArray> roleNames = model ? model->roleNames() : QHash<int, QByteArray>();
    const auto role = [&roleNames](const char *name) { return roleNames.key(name, -1); };
    const int kind = role("kind"), level = role("level"), fields = role("fields"),
              matched = role("matched");
    int hits = 0;
    QStringList lines;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0);
        if (!(model->flags(index) & Qt::ItemIsSelectable)) {
            lines << u'#' + oneLine(index.data().toString());
            continue;
        }
        ++hits;
        if (kind < 0 || level < 0 || fields < 0) {
            lines << oneLine(index.data().toString());
            continue;
        }
        QStringList line{index.data(kind).toString(), index.data(level).toString()};
        for (const QString &field : index.data(fields).toStringList())
            line << oneLine(field);
        const QString word = matched < 0 ? QString() : index.data(matched).toString();
        if (!word.isEmpty())
            line << QStringLiteral("≈ ") + word;
        lines << line.join(u'\t');
    }
    print(QStringLiteral("#results ") + QString::number(hits));
    for (const QString &line : std::as_const(lines))
        print(line);
    print(QStringLiteral("."));
}

bool Driver::dumpDetail() {
    QObject *miniature = find(QStringLiteral("imminiat"));
    QObject *book = find(QStringLiteral("imlivre"));
    QObject *text = find(QStringLiteral("nomDet"));
    // All three objects must exist before anything is printed, so a failure leaves no partial
    // block.
    for (const auto &[object, name] : {std::pair{miniature, "imminiat"}, std::pair{book, "imlivre"},
                                       std::pair{text, "nomDet"}}) {
        if (!object)
            return fail(QStringLiteral("unknown object: ") + QLatin1String(name));
    }
    const QSize m = pictureSize(miniature);
    const QSize b = pictureSize(book);
    // The header gives the miniature's width and height, then the book image's.
    print(QStringLiteral("#imminiat %1 %2 imlivre %3 %4")
              .arg(m.width())
              .arg(m.height())
              .arg(b.width())
              .arg(b.height()));
    QString body;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(text))
        body = plain->toPlainText();
    else if (auto *rich = qobject_cast<QTextEdit *>(text))
        body = rich->toPlainText();
    else if (auto *label = qobject_cast<QLabel *>(text))
        body = label->text();
    else
        return fail(QStringLiteral("nomDet holds no text"));
    // An empty body prints nothing, so empty details give just the header and the "." line.
    if (!body.isEmpty())
        print(body);
    print(QStringLiteral("."));
    return true;
}

void Driver::dumpClipboard() {
    // The clipboard text is folded onto one line by oneLine.
    print(oneLine(QGuiApplication::clipboard()->text()));
    print(QStringLiteral("."));
}

bool Driver::dumpViewer(QObject *viewer) {
    // While the viewer's "loading" property is true, the wait polls for up to 30000 ms. The
    // QPointer notices if the viewer is destroyed during idle, which otherwise would leave a freed
    // pointer.
    QPointer<QObject> watched(viewer);
    if (declares(viewer, "loading")) {
        QDeadlineTimer deadline(30000);
        while (watched && watched->property("loading").toBool()) {
            if (deadline.hasExpired())
                return fail(viewer->objectName() + QStringLiteral(" still loading after 30000 ms"));
            idle(20);
        }
        if (!watched)
            return fail(QStringLiteral("the window has gone"));
    }
    const auto number = [viewer](const char *field) {
        return QString::number(viewer->property(field).toInt());
    };
    // A property the viewer lacks reads as an invalid QVariant and prints as 0. The zoom prints
    // with two decimals.
    print(QStringLiteral("#viewer plate %1 of %2 zoom %3 rotation %4 inverted %5 compare %6")
              .arg(number("plateNumber"), number("plateCount"),
                   QString::number(viewer->property("zoom").toDouble(), 'f', 2), number("rotation"),
                   flag(viewer->property("inverted").toBool()),
                   flag(viewer->property("compare").toBool())));
    print(oneLine(viewer->property("caption").toString()));
    print(QStringLiteral("."));
    return true;
}

void Driver::dumpState() {
    // Each name is printed only if some object in the main window declares it. Missing names are
    // skipped without failing.
    for (const char *field : {"lecran", "decompNoms", "larub", "rnag", "CLhtml"}) {
        if (QObject *owner = findWithProperty(field))
            print(QLatin1String(field) + u' ' + valueText(owner->property(field)));
    }
    print(QStringLiteral("."));
}

// The Tab order of what the window shows: each widget Tab stops at, from
// the start of the window's focus chain, once. A widget that stands in for
// another (its focus proxy, a browser pane's page) is printed as that one.
void Driver::dumpFocus() {
    const auto stopsAt = [](const QWidget *w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
               !w->focusProxy();
    };
    const auto standsFor = [this](QWidget *w) {
        for (QWidget *up = w->parentWidget(); up && up != m_window; up = up->parentWidget()) {
            if (up->focusProxy() == w && !up->objectName().isEmpty())
                return up;
        }
        return w;
    };
    static const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QList<QWidget *> seen;
    for (QWidget *w = m_window->nextInFocusChain(); w && w != m_window && !seen.contains(w);
         w = w->nextInFocusChain()) {
        seen << w;
        if (!stopsAt(w))
            continue;
        // Named as the widget it stands in for, when it has no name of its own.
        QWidget *shown = standsFor(w);
        QString name = w->accessibleName();
        if (name.isEmpty())
            name = shown->accessibleName();
        QString role;
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w)) {
            role = QString::fromLatin1(roles.valueToKey(iface->role()));
            if (name.isEmpty())
                name = iface->text(QAccessible::Name);
        }
        print(shown->objectName() + u'\t' + role + u'\t' + oneLine(name));
    }
    print(QStringLiteral("."));
}

void Driver::dumpMessages() {
    // The messages are taken and cleared together, so each one is printed once.
    for (const QString &message : std::exchange(m_messages, {}))
        print(oneLine(message));
    print(QStringLiteral("."));
}

bool Driver::property(const QString &name) {
    // The property name is converted to Latin-1 for the meta-object lookup. Only the main window
    // and its descendants are searched.
    const QByteArray key = name.toLatin1();
    QObject *owner = findWithProperty(key.constData());
    if (!owner)
        return fail(QStringLiteral("no object has the property ") + name);
    print(name + u' ' + valueText(owner->property(key.constData())));
    return true;
}

bool Driver::shot(const QString &file) {
    // grab renders only the main window. A file that cannot be written is reported as a failure.
    if (!m_window->grab().save(file, "PNG"))
        return fail(QStringLiteral("cannot write ") + file);
    return true;
}

} // namespace orvanel::drive
