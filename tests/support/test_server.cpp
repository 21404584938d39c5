/*
 * Runs a cpp-httplib server on a loopback port in its own thread. It answers GET requests from a
 * path table that the test thread fills, with optional Basic authentication, delays, redirects,
 * generated bodies and deliberately faulty transfers. A second, raw-socket server accepts each
 * connection and closes it at once. All shared state sits in a State held by shared_ptr; request
 * handlers hold it only weakly, and every access to the table, log and settings takes the one
 * mutex. Destruction sets stopped and wakes the condition variable before stopping the server, so
 * handlers waiting inside a fault return before the thread is joined.
 */
#include "tests/support/test_server.h"

#include <httplib.h>

#include <QHash>
#include <QSet>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvanel::testing {

// Shared by the test thread and the server's worker threads. The fields from mutex onward are read
// and written only under that mutex; port and listenSocket are set before the server thread
// starts.
struct TestServer::State {
    // Handlers copy the matching Entry out under the lock and then serve that copy without holding
    // the mutex.
    struct Entry {
        QByteArray body;
        int status = 200;
        QByteArray contentType;
        Fault fault = Fault::None;
        QString redirect;
        // When fill is set, the body, fault and redirect paths are skipped: the generated lines
        // are all that is sent.
        LineFill fill; // a generated body, of lines x lineBytes bytes
        qint64 lines = 0;
        int lineBytes = 0;
    };

    httplib::Server server;
    std::thread thread;
    int port = 0;
    int listenSocket = -1;

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    QHash<QString, Entry> entries;
    QString authPrefix, authUser, authPassword;
    QStringList log;
    QString userAgent;
    int answerDelayMs = 0;
    QHash<QString, int> pathDelayMs;
    // A set, so many requests over one kept-alive connection count once; connectionCount reports
    // distinct client sockets seen.
    QSet<QString> connections; // "address:port" of the client side
};

namespace {

// Compared as an exact string with the request's header: user "a" and password "b" give "Basic
// YTpi".
std::string basicAuthValue(const QString &user, const QString &password) {
    return "Basic " + (user + u':' + password).toUtf8().toBase64().toStdString();
}

} // namespace

TestServer::TestServer(int keepAliveSeconds) : m_state(std::make_shared<State>()) {
    // The handler is stored inside the server that State owns, so a strong pointer here would keep
    // State alive through itself. Once State is gone the handler returns without filling the
    // response.
    std::weak_ptr<State> weak = m_state;
    m_state->server.Get(".*", [weak](const httplib::Request &req, httplib::Response &res) {
        auto st = weak.lock();
        if (!st)
            return;
        State::Entry entry;
        bool found = false;
        int delayMs = 0;
        {
            std::lock_guard lock(st->mutex);
            // A per-path delay wins over the default, including a per-path 0, which removes the
            // default delay for that path.
            delayMs = st->pathDelayMs.value(QString::fromStdString(req.path), st->answerDelayMs);
            st->connections.insert(QString::fromStdString(req.remote_addr) + u':' +
                                   QString::number(req.remote_port));
        }
        // Sleeping outside the lock keeps other requests and the test thread's setters running
        // during the delay; a delayed request is logged only after it.
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        {
            std::lock_guard lock(st->mutex);
            const QString path = QString::fromStdString(req.path);
            st->log.append(path);
            st->userAgent = QString::fromStdString(req.get_header_value("User-Agent"));
            // Authentication is checked before the table lookup, so a missing path under the
            // prefix still answers 401. The request is logged either way.
            if (!st->authPrefix.isEmpty() && path.startsWith(st->authPrefix) &&
                req.get_header_value("Authorization") !=
                    basicAuthValue(st->authUser, st->authPassword)) {
                res.status = 401;
                res.set_header("WWW-Authenticate", "Basic realm=\"test\"");
                res.set_content("<html><body>401</body></html>", "text/html");
                return;
            }
            const auto it = st->entries.constFind(path);
            if (it != st->entries.constEnd()) {
                entry = it.value();
                found = true;
            }
        }
        if (!found) {
            res.status = 404;
            res.set_content("<html><body>404 Not Found</body></html>", "text/html");
            return;
        }
        if (!entry.redirect.isEmpty()) {
            res.set_redirect(entry.redirect.toStdString());
            return;
        }
        res.status = entry.status;
        // Generated bodies are never held whole in memory: each provider call rebuilds only the
        // lines it needs.
        if (entry.fill) {
            const qint64 width = entry.lineBytes;
            res.set_content_provider(
                size_t(entry.lines * width), entry.contentType.toStdString(),
                [fill = entry.fill, width](size_t offset, size_t length, httplib::DataSink &sink) {
                    // Whole lines up to 64 kB at a time; the first may be cut
                    // where the last chunk ended.
                    std::string chunk;
                    std::string line(size_t(width), '\0');
                    qint64 n = qint64(offset) / width;
                    size_t skip = offset % size_t(width);
                    // At least one line is built per call; the loop stops once the chunk reaches
                    // 64 kB or covers length, and the resize trims the last line to length.
                    while (chunk.size() < (1 << 16) && chunk.size() < length) {
                        fill(n++, line.data());
                        chunk.append(line, skip, std::string::npos);
                        skip = 0;
                    }
                    chunk.resize(std::min(chunk.size(), length));
                    return sink.write(chunk.data(), chunk.size());
                });
            return;
        }
        if (entry.fault == Fault::None && entry.body.size() > (1 << 20)) {
            // A large body goes out from the stored one, without a copy per
            // request: the memory tests measure the client, not the server.
            const QByteArray body = entry.body;
            // Capturing the QByteArray copies only a reference to Qt's shared data. Each call
            // writes at most 64 kB, and left keeps the write inside the body.
            res.set_content_provider(size_t(body.size()), entry.contentType.toStdString(),
                                     [body](size_t offset, size_t length, httplib::DataSink &sink) {
                                         const size_t left = size_t(body.size()) - offset;
                                         return sink.write(
                                             body.constData() + offset,
                                             std::min<size_t>({length, left, 1 << 16}));
                                     });
            return;
        }
        if (entry.fault == Fault::None) {
            res.set_content(entry.body.toStdString(), entry.contentType.toStdString());
            return;
        }
        // half is used only by the Stall and CutShort path below.
        const auto total = size_t(entry.body.size());
        const auto half = total / 2;
        const std::string body = entry.body.toStdString();
        const Fault fault = entry.fault;
        // Waits up to the given time, or less when the server stops; false once it has.
        const auto pause = [weak](std::chrono::milliseconds time) {
            auto st = weak.lock();
            if (!st)
                return false;
            std::unique_lock lock(st->mutex);
            return !st->stopping.wait_for(lock, time, [&] { return st->stopped; });
        };
        if (fault == Fault::Silent) {
            // Hold the request without a word until the server stops.
            for (int i = 0; i < 600 && pause(std::chrono::milliseconds(100)); ++i) {
            }
            res.status = 500;
            return;
        }
        if (fault == Fault::Endless) {
            // The body over and over, in large chunks so that it comes fast.
            std::string chunk = body.empty() ? std::string(65536, 'x') : body;
            while (chunk.size() < 65536)
                chunk += body;
            res.set_chunked_content_provider(entry.contentType.toStdString(),
                                             [chunk, pause](size_t, httplib::DataSink &sink) {
                                                 if (!pause(std::chrono::milliseconds(0)))
                                                     return false;
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
            return;
        }
        if (fault == Fault::Drip) {
            // One byte per call, each after 250 ms, under a Content-Length of the whole body: a
            // 1000-byte body takes over four minutes.
            res.set_content_provider(total, entry.contentType.toStdString(),
                                     [body, pause](size_t offset, size_t, httplib::DataSink &sink) {
                                         if (!pause(std::chrono::milliseconds(250)))
                                             return false;
                                         return sink.write(
                                             body.data() + offset,
                                             std::min<size_t>(1, body.size() - offset));
                                     });
            return;
        }
        res.set_content_provider(
            total, entry.contentType.toStdString(),
            [body, half, fault, weak](size_t offset, size_t, httplib::DataSink &sink) {
                // The first call sends the whole first half in one write. For a 101-byte body,
                // half is 50, so the next call comes at offset 50 or later.
                if (offset < half) {
                    sink.write(body.data(), half);
                    return true;
                }
                // Returning false tells the library the provider failed, and it ends the
                // connection.
                if (fault == Fault::CutShort)
                    return false; // drops the connection mid-body
                // Stall: hold the connection silent until the server stops.
                if (auto st = weak.lock()) {
                    std::unique_lock lock(st->mutex);
                    st->stopping.wait_for(lock, std::chrono::seconds(60),
                                          [&] { return st->stopped; });
                }
                return false;
            });
    });
    // Enough workers for kept-alive connections from several clients at once
    // (each holds a worker while open), and no early close of a kept one.
    m_state->server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    m_state->server.set_keep_alive_max_count(1000);
    // Kept-alive connections close after this many idle seconds, from the constructor's argument.
    m_state->server.set_keep_alive_timeout(keepAliveSeconds);
    // As nginx does on kept connections: without it, headers and body sent in
    // two writes wait for the client's delayed ACK (40 ms an answer).
    m_state->server.set_tcp_nodelay(true);
    // A grid build opens eight connections at once: past the library's
    // backlog of 5 the kernel drops a handshake, and that transfer waits a
    // second for its retransmission. The listening socket gets a real backlog.
    m_state->server.set_socket_options([st = m_state.get()](socket_t sock) {
        // The library's own options are applied first. Only the first socket given here is
        // recorded, and the constructor treats it as the listening one.
        httplib::default_socket_options(sock);
        if (st->listenSocket < 0)
            st->listenSocket = sock;
    });
    // Binds on loopback only, to a port the kernel picks.
    m_state->port = m_state->server.bind_to_any_port("127.0.0.1");
    // Calling listen again on the bound socket raises its backlog to SOMAXCONN.
    if (m_state->listenSocket >= 0)
        ::listen(m_state->listenSocket, SOMAXCONN);
    // The thread owns a shared_ptr, so State outlives the server loop even if the TestServer goes
    // first.
    m_state->thread = std::thread([st = m_state] { st->server.listen_after_bind(); });
    // Requests queue on the bound socket already; wait for the loop so that
    // stop() cannot come before it.
    for (int i = 0; i < 500 && !m_state->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Handlers waiting in pause or Stall wake on the notification and return, so stop and join do not
// wait out their full timeouts.
TestServer::~TestServer() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopped = true;
    }
    m_state->stopping.notify_all();
    m_state->server.stop();
    if (m_state->thread.joinable())
        m_state->thread.join();
}

int TestServer::port() const {
    return m_state->port;
}

QString TestServer::hostPort() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

// Replaces any entry at that path, including a redirect or generated one; the next request sees
// it.
void TestServer::setFile(const QString &path, const QByteArray &body, int status,
                         const QByteArray &contentType, Fault fault) {
    std::lock_guard lock(m_state->mutex);
    State::Entry e;
    e.body = body;
    e.status = status;
    e.contentType = contentType;
    e.fault = fault;
    m_state->entries.insert(path, e);
}

// Status stays 200 from the Entry default, and Content-Length is lines times lineBytes.
void TestServer::setGeneratedFile(const QString &path, qint64 lines, int lineBytes, LineFill fill) {
    std::lock_guard lock(m_state->mutex);
    State::Entry e;
    e.contentType = "text/plain";
    e.fill = std::move(fill);
    e.lines = lines;
    e.lineBytes = lineBytes;
    m_state->entries.insert(path, e);
}

void TestServer::setRedirect(const QString &from, const QString &to) {
    std::lock_guard lock(m_state->mutex);
    State::Entry e;
    e.redirect = to;
    m_state->entries.insert(from, e);
}

// Later requests for the path answer 404.
void TestServer::remove(const QString &path) {
    std::lock_guard lock(m_state->mutex);
    m_state->entries.remove(path);
}

// An empty prefix turns authentication off.
void TestServer::requireAuth(const QString &prefix, const QString &user, const QString &password) {
    std::lock_guard lock(m_state->mutex);
    m_state->authPrefix = prefix;
    m_state->authUser = user;
    m_state->authPassword = password;
}

// Holds requests answered 401 and 404 too, in the order they passed the delay.
QStringList TestServer::requestLog() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->log;
}

QString TestServer::lastUserAgent() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->userAgent;
}

// An empty path sets the default delay; per-path values stay once set.
void TestServer::setAnswerDelay(int milliseconds, const QString &path) {
    std::lock_guard lock(m_state->mutex);
    if (path.isEmpty())
        m_state->answerDelayMs = milliseconds;
    else
        m_state->pathDelayMs.insert(path, milliseconds);
}

// clearLog does not reset this set.
int TestServer::connectionCount() const {
    std::lock_guard lock(m_state->mutex);
    return int(m_state->connections.size());
}

void TestServer::clearLog() {
    std::lock_guard lock(m_state->mutex);
    m_state->log.clear();
}

struct ClosingServer::State {
    int socket = -1;
    int port = 0;
    std::atomic<bool> stopped{false};
    std::atomic<int> accepted{0};
    std::thread thread;
};

// On any socket failure the constructor returns early: port stays 0, no thread runs, and hostPort
// reports port 0.
ClosingServer::ClosingServer() : m_state(std::make_shared<State>()) {
    State &st = *m_state;
    st.socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (st.socket < 0 || ::bind(st.socket, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(st.socket, 16) != 0 ||
        ::getsockname(st.socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    st.port = ntohs(address.sin_port);
    st.thread = std::thread([state = m_state] {
        while (!state->stopped) {
            // The 50 ms poll timeout lets the loop see stopped within about 50 ms.
            pollfd waiting{state->socket, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            // The client gets a connection that closes before any byte of an answer.
            const int client = ::accept(state->socket, nullptr, nullptr);
            if (client >= 0) {
                ++state->accepted;
                ::close(client);
            }
        }
    });
}

// The thread is joined before the socket closes, so it never polls a closed descriptor.
ClosingServer::~ClosingServer() {
    m_state->stopped = true;
    if (m_state->thread.joinable())
        m_state->thread.join();
    if (m_state->socket >= 0)
        ::close(m_state->socket);
}

QString ClosingServer::hostPort() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_state->port);
}

int ClosingServer::accepted() const {
    return m_state->accepted;
}

} // namespace orvanel::testing
