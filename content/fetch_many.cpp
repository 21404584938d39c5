#include "content/fetch_many.h"

#include "content/curl_common.h"
#include "content/image_cache.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace orvanel {
namespace {

bool looksLikeJpeg(const QByteArray &body) {
    return body.size() > 3 && uchar(body[0]) == 0xFF && uchar(body[1]) == 0xD8 &&
           uchar(body[2]) == 0xFF;
}

struct Transfer {
    CURL *easy = nullptr;
    int index = 0;
    QString url;
    QByteArray encodedUrl;
    QByteArray body;
    qint64 maxBody = 0;
};

size_t appendBounded(char *data, size_t size, size_t count, void *target) {
    auto *t = static_cast<Transfer *>(target);
    const qint64 length = qint64(size * count);
    const qint64 room = t->maxBody - t->body.size();
    if (length > room) {
        // Past the bound the transfer fails as if cut short, keeping the bytes
        // up to the bound.
        t->body.append(data, qsizetype(room));
        return 0;
    }
    t->body.append(data, qsizetype(length));
    return size_t(length);
}

} // namespace

struct ConcurrentFetcher::Impl {
    ImageCache *cache = nullptr;
    ConcurrentFetchLimits limits;
    CURLM *multi = nullptr;
    bool busy = false;
    std::vector<std::unique_ptr<Transfer>> active;

    void start(int index, const QString &url);
    FetchedBody finish(Transfer *t, CURLcode code);
    void abandonAll();
};

void ConcurrentFetcher::Impl::start(int index, const QString &url) {
    auto t = std::make_unique<Transfer>();
    t->index = index;
    t->url = url;
    // Percent-encode what needs it, keep what is already encoded.
    t->encodedUrl = QUrl(url, QUrl::TolerantMode).toEncoded();
    t->maxBody = limits.maxBodyBytes;
    t->easy = curl_easy_init();
    if (!t->easy)
        throw std::bad_alloc();
    CURL *c = t->easy;
    curl_easy_setopt(c, CURLOPT_URL, t->encodedUrl.constData());
    curl_easy_setopt(c, CURLOPT_USERAGENT, curlUserAgent().constData());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    setTrustedCertificates(c);
    // Over TLS, HTTP/2 where the server offers it (ALPN), all the transfers
    // on one connection: each waits for the first connection to the host to
    // say whether it multiplexes rather than opening one of its own. A server
    // that speaks only HTTP/1.1, and any plain HTTP one, gets a connection a
    // transfer as before.
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
    if (t->encodedUrl.startsWith("https:"))
        curl_easy_setopt(c, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBounded);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(c, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi, c) != CURLM_OK) {
        curl_easy_cleanup(c);
        throw std::runtime_error("curl_multi_add_handle");
    }
    active.push_back(std::move(t));
}

FetchedBody ConcurrentFetcher::Impl::finish(Transfer *t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    FetchedBody result;
    result.body = std::move(t->body);
    result.complete = code == CURLE_OK;
    // Only whole JPEG images are kept: an error page or a cut body would
    // otherwise stick for the rest of the run.
    if (cache && result.complete && status == 200 && looksLikeJpeg(result.body))
        cache->insert(t->url, result.body);
    for (auto it = active.begin(); it != active.end(); ++it) {
        if (it->get() == t) {
            active.erase(it);
            break;
        }
    }
    return result;
}

void ConcurrentFetcher::Impl::abandonAll() {
    for (auto &t : active) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    active.clear();
}

ConcurrentFetcher::ConcurrentFetcher(ImageCache *cache, const ConcurrentFetchLimits &limits)
    : m_impl(std::make_unique<Impl>()) {
    initCurlOnce();
    m_impl->cache = cache;
    m_impl->limits = limits;
    if (m_impl->limits.maxTransfers < 1)
        m_impl->limits.maxTransfers = 1;
    m_impl->multi = curl_multi_init();
    if (!m_impl->multi)
        throw std::bad_alloc();
    // The multi handle's connection cache outlives each transfer: that is
    // what lets the next build reuse the connections.
    curl_multi_setopt(m_impl->multi, CURLMOPT_MAXCONNECTS, long(m_impl->limits.maxTransfers));
    curl_multi_setopt(m_impl->multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                      long(m_impl->limits.maxTransfers));
    curl_multi_setopt(m_impl->multi, CURLMOPT_PIPELINING, long(CURLPIPE_MULTIPLEX));
}

ConcurrentFetcher::~ConcurrentFetcher() {
    m_impl->abandonAll();
    curl_multi_cleanup(m_impl->multi);
}

void ConcurrentFetcher::fetchAll(const QStringList &urls, const Delivery &deliver,
                                 const std::atomic<bool> *stop) {
    if (m_impl->busy)
        throw std::logic_error("ConcurrentFetcher::fetchAll called from its own delivery");
    Impl &d = *m_impl;
    d.busy = true;
    struct Guard {
        Impl &d;
        ~Guard() {
            d.abandonAll();
            d.busy = false;
        }
    } guard{d};

    const int n = int(urls.size());
    std::vector<std::optional<FetchedBody>> results(static_cast<size_t>(n));
    if (d.cache) {
        for (int i = 0; i < n; ++i) {
            if (auto hit = d.cache->find(urls[i]))
                results[size_t(i)] = FetchedBody{std::move(*hit), true, true};
        }
    }

    int nextToStart = 0;
    int nextToDeliver = 0;
    // A stop asked from elsewhere is seen within this long.
    const int pollMs = stop ? 20 : 1000;
    while (nextToDeliver < n) {
        if (stop && stop->load())
            return;
        while (int(d.active.size()) < d.limits.maxTransfers && nextToStart < n) {
            if (!results[size_t(nextToStart)])
                d.start(nextToStart, urls[nextToStart]);
            ++nextToStart;
        }
        // Deliver in order whatever is ready at the head.
        while (nextToDeliver < n && results[size_t(nextToDeliver)]) {
            const FetchedBody result = std::move(*results[size_t(nextToDeliver)]);
            results[size_t(nextToDeliver)].reset();
            deliver(nextToDeliver, result);
            ++nextToDeliver;
        }
        if (nextToDeliver >= n)
            break;

        int running = 0;
        curl_multi_perform(d.multi, &running);
        bool finished = false;
        int queued = 0;
        while (CURLMsg *msg = curl_multi_info_read(d.multi, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Transfer *t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            const CURLcode code = msg->data.result;
            const int index = t->index;
            results[size_t(index)] = d.finish(t, code);
            finished = true;
        }
        if (!finished)
            curl_multi_poll(d.multi, nullptr, 0, pollMs, nullptr);
    }
}

FetchedBody ConcurrentFetcher::fetch(const QString &url) {
    FetchedBody out;
    fetchAll({url}, [&out](int, const FetchedBody &result) { out = result; });
    return out;
}

JpegImage ConcurrentFetcher::fetchJpeg(const QString &url) {
    return JpegImage::fromData(fetch(url).body);
}

const ConcurrentFetchLimits &ConcurrentFetcher::limits() const {
    return m_impl->limits;
}

ImageCache *ConcurrentFetcher::cache() const {
    return m_impl->cache;
}

} // namespace orvanel
