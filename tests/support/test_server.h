#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvanel::testing {

// An HTTP server on 127.0.0.1, on a port chosen at run time, serving what the
// test puts into it. It stops when destroyed. Paths are absolute ("/a/b.txt").
class TestServer {
public:
    enum class Fault {
        None,
        Stall,    // send the first half of the body, then go silent
        CutShort, // announce the whole length, send half, close the connection
        Silent,   // accept the request and never answer
        Drip,     // send the body a few bytes a second
        Endless,  // send the body again and again, for ever
    };

    // Kept connections are closed after this long without a request.
    explicit TestServer(int keepAliveSeconds = 5);
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    int port() const;
    QString hostPort() const; // "127.0.0.1:PORT"

    void setFile(const QString &path, const QByteArray &body, int status = 200,
                 const QByteArray &contentType = "application/octet-stream",
                 Fault fault = Fault::None);
    // A body of `lines` lines of lineBytes bytes each (line end included),
    // made as it is sent: fill writes line number n into out. Nothing of it
    // is held, so that a test of the client's memory measures the client.
    using LineFill = std::function<void(qint64 n, char *out)>;
    void setGeneratedFile(const QString &path, qint64 lines, int lineBytes, LineFill fill);
    void setRedirect(const QString &from, const QString &to);
    void remove(const QString &path);
    // Paths starting with prefix answer 401 unless basic credentials match.
    void requireAuth(const QString &prefix, const QString &user, const QString &password);

    // Every answer waits this long before it is sent, as from a distant server;
    // with a path, only the answers to that path (over the general delay).
    void setAnswerDelay(int milliseconds, const QString &path = QString());

    // Request paths in arrival order, and the User-Agent of the last one.
    QStringList requestLog() const;
    QString lastUserAgent() const;
    void clearLog();
    // TCP connections accepted since the server started.
    int connectionCount() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// A listener on 127.0.0.1 that closes every connection as soon as it comes,
// before reading anything. It stops when destroyed.
class ClosingServer {
public:
    ClosingServer();
    ~ClosingServer();
    ClosingServer(const ClosingServer &) = delete;
    ClosingServer &operator=(const ClosingServer &) = delete;

    QString hostPort() const;
    int accepted() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace orvanel::testing
