/*
 * Serves plate images out of one bounded byte cache. Page builds go through the replaceable
 * in-order policy, or else through the concurrent fetcher that fills m_cache. A prefetch runs on a
 * pool thread with its own fetcher and cache; the UI thread copies its bodies into m_cache unless
 * a later build or prefetch has dropped it. Full-size plates are streamed one download per URL off
 * the UI thread. Every caller waiting on that URL in m_downloads is answered from the one result.
 * Only complete, parseable JPEGs from those downloads enter the cache.
 */
#include "plates/plate_images.h"

#include "content/fetch.h"
#include "plates/scaled_decode.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <utility>

namespace orvanel {

// m_cache is declared before m_fetcher, so it is built first and the fetcher gets the address of a
// live cache.
PlateImages::PlateImages(QObject *parent, const ConcurrentFetchLimits &limits, qint64 cacheBytes)
    : QObject(parent), m_cache(cacheBytes), m_fetcher(&m_cache, limits) {}

// A prefetch's state, shared with its worker: the worker reads `dropped`.
struct PlateImages::Prefetch {
    // The UI thread sets this flag and the worker reads it, hence the atomic. The worker also
    // hands its address to fetchAll.
    std::atomic<bool> dropped{false};
};

PlateImages::~PlateImages() {
    // Marks a running prefetch dropped. Its worker keeps the shared state alive through its own
    // copy of the pointer, so it can still see the flag after this object is gone.
    dropPrefetch();
}

void PlateImages::setFetchInOrder(FetchInOrder fetchInOrder) {
    m_fetchInOrder = std::move(fetchInOrder);
}

// Dropping first means bodies the prefetch brings later are never inserted over this build's work.
void PlateImages::fetchInOrder(const QStringList &urls, const Delivery &deliver) {
    // The build's own requests go first.
    dropPrefetch();
    fetchWithPolicy(urls, deliver);
}

void PlateImages::fetchWithPolicy(const QStringList &urls, const Delivery &deliver) {
    // An empty policy function means the default: the concurrent fetcher over m_cache.
    if (m_fetchInOrder)
        m_fetchInOrder(urls, deliver);
    else
        m_fetcher.fetchAll(urls, deliver);
}

void PlateImages::dropPrefetch() {
    if (m_prefetch) {
        m_prefetch->dropped = true;
        // Only this object's reference is released; the worker and the finished handler still hold
        // the job and see it as dropped.
        m_prefetch.reset();
    }
}

void PlateImages::prefetch(const QStringList &urls) {
    dropPrefetch();
    // The worker uses its own fetcher, not the policy, so nothing is prefetched while a policy is
    // set.
    if (m_fetchInOrder)
        return;
    QStringList wanted;
    // Skips cached URLs and duplicates: [a, b, a] with b cached gives [a].
    for (const QString &url : urls) {
        if (!m_cache.contains(url) && !wanted.contains(url))
            wanted << url;
    }
    if (wanted.isEmpty())
        return;
    auto job = std::make_shared<Prefetch>();
    m_prefetch = job;
    using Bodies = QList<std::pair<QString, QByteArray>>;
    // The watcher is a child of this service, so it is deleted with it.
    auto *watcher = new QFutureWatcher<Bodies>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, job] {
        const Bodies bodies = watcher->result();
        watcher->deleteLater();
        // A build or a newer prefetch came first: the bodies are thrown away.
        if (job->dropped)
            return;
        for (const auto &[url, body] : bodies)
            m_cache.insert(url, body);
        // This job was not dropped, so it is still the current one.
        m_prefetch.reset();
        emit prefetched();
    });
    const ConcurrentFetchLimits limits = m_fetcher.limits();
    watcher->setFuture(QtConcurrent::run([wanted, limits, job] {
        // Its own connections and its own cache, which keeps only whole
        // JPEGs as the service's does; the UI thread takes them over.
        ImageCache kept(ImageCache::kDefaultCapacity);
        // The worker's fetcher fills the local cache. Its delivery callback does nothing, so the
        // bodies are read back from `kept` afterwards.
        ConcurrentFetcher fetcher(&kept, limits);
        fetcher.fetchAll(
            wanted, [](int, const FetchedBody &) {}, &job->dropped);
        Bodies bodies;
        // Dropped mid-way: an empty list, which the UI thread would discard anyway.
        if (job->dropped)
            return bodies;
        for (const QString &url : wanted) {
            if (auto body = kept.find(url))
                bodies.append({url, *body});
        }
        return bodies;
    }));
}

QByteArray PlateImages::body(const QString &url) {
    QByteArray out;
    // The lambda writes `out` by reference. The result is whatever was delivered before
    // fetchWithPolicy returned, and empty if nothing was.
    fetchWithPolicy({url}, [&out](int, const FetchedBody &fetched) { out = fetched.body; });
    return out;
}

PlateImageSource PlateImages::viewerSource() {
    // The QPointer lets a source that outlives the service answer done({}, false) at once.
    return [self = QPointer<PlateImages>(this)](const QString &url, PlateDone done) {
        if (!self) {
            done({}, false);
            return;
        }
        self->fetchFullSize(url, std::move(done), false);
    };
}

PlateImageSource PlateImages::wholePlateSource() {
    return [self = QPointer<PlateImages>(this)](const QString &url, PlateDone done) {
        if (!self) {
            done({}, false);
            return;
        }
        self->fetchFullSize(url, std::move(done), true);
    };
}

QByteArray PlateImages::cachedBody(const QString &url) {
    const auto body = m_cache.find(url);
    return body ? *body : QByteArray();
}

ViewerImages PlateImages::viewerImages() {
    ViewerImages images;
    images.plate = viewerSource();
    // Thumbnails for the viewer come only from the cache; the server is never asked.
    images.thumbnail = [self = QPointer<PlateImages>(this)](const QString &url) {
        return self ? self->cachedBody(url) : QByteArray();
    };
    return images;
}

void PlateImages::fetchFullSize(const QString &url, PlateDone done, bool wholeOnly) {
    // Only whole JPEGs are kept: a cache hit is always whole.
    if (const auto body = m_cache.find(url)) {
        // A hit answers synchronously, with ok set.
        done(*body, true);
        return;
    }
    // A second caller for a URL already downloading is only queued; no second download starts.
    const bool underWay = m_downloads.contains(url);
    m_downloads[url].push_back({std::move(done), wholeOnly});
    if (!underWay)
        fetchInBackground(url);
}

void PlateImages::fetchInBackground(const QString &url) {
    // The same bounds as the grid's downloads.
    const ConcurrentFetchLimits &bounds = m_fetcher.limits();
    FetchLimits limits = FetchLimits::forImage();
    // Milliseconds rounded up to whole seconds: 1500 ms gives 2, 1000 gives 1, 0 gives 0.
    limits.connectTimeoutSeconds = (bounds.connectTimeoutMs + 999) / 1000;
    limits.lowSpeedSeconds = bounds.lowSpeedSeconds;
    limits.totalDeadline = std::chrono::milliseconds(bounds.totalTimeoutMs);
    limits.maxBodyBytes = bounds.maxBodyBytes;

    auto *watcher = new QFutureWatcher<FetchResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, url] {
        const FetchResult fetched = watcher->result();
        watcher->deleteLater();
        // A plate cut short would be shown cut from then on: only a whole
        // JPEG is kept.
        const bool whole = fetched.end == FetchEnd::Complete && jpegSize(fetched.body).isValid();
        if (whole)
            m_cache.insert(url, fetched.body);
        // The entry is removed before the waiters run, so a waiter that asks again starts a fresh
        // lookup.
        const std::vector<Waiter> waiters = m_downloads.take(url);
        for (const Waiter &w : waiters) {
            // A wholeOnly waiter gets an empty body and false unless the body is whole. A viewer
            // waiter gets any non-empty body as a success, so a cut-short plate is still shown.
            if (w.wholeOnly)
                w.done(whole ? fetched.body : QByteArray(), whole);
            else
                w.done(fetched.body, !fetched.body.isEmpty());
        }
    });
    // The URL and limits are copied into the task, which streams the body on a pool thread.
    watcher->setFuture(QtConcurrent::run([url, limits] { return FetchStreamResult(url, limits); }));
}

} // namespace orvanel
