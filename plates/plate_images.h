#pragma once
#include "content/fetch_many.h"
#include "content/image_cache.h"
#include "plates/plate_viewer.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace orvanel {

// The plate screen's images: thumbnails and full-size plates under the
// content base, kept in one bounded cache and fetched over kept connections.
// The grid, the detail panel and the viewer take their images from here.
// UI thread only.
class PlateImages : public QObject {
    Q_OBJECT
public:
    using Delivery = ConcurrentFetcher::Delivery;
    // Fetches every URL and calls deliver once per URL, in list order, before
    // it returns.
    using FetchInOrder = std::function<void(const QStringList &urls, const Delivery &deliver)>;

    // `limits` bound each download, `cacheBytes` the JPEG bodies kept in memory.
    explicit PlateImages(QObject *parent = nullptr,
                         const ConcurrentFetchLimits &limits = ConcurrentFetchLimits(),
                         qint64 cacheBytes = ImageCache::kDefaultCapacity);
    ~PlateImages() override;

    void setContentBase(const QString &contentBase) { m_contentBase = contentBase; }
    const QString &contentBase() const { return m_contentBase; }

    // How bodies are fetched; by default the concurrent fetcher through the
    // cache. An empty function puts the default back.
    void setFetchInOrder(FetchInOrder fetchInOrder);

    // Many URLs at once, delivered in list order as they come (a grid build).
    // A prefetch still running is dropped first.
    void fetchInOrder(const QStringList &urls, const Delivery &deliver);
    // Fetches off the UI thread, into the cache, those of the URLs not there
    // yet (the next page's thumbnails), on connections of its own; prefetched()
    // tells when they are in. A grid build or another prefetch drops it: what
    // has not come by then is not kept. Nothing is prefetched while the
    // fetching policy is replaced.
    void prefetch(const QStringList &urls);
    bool isPrefetching() const { return bool(m_prefetch); }
    // The body at one URL, from the cache when it is there (a prefetch goes on).
    QByteArray body(const QString &url);
    // Full-size plates for the viewer: from the cache when there, else
    // downloaded off the UI thread within the fetch limits (a plate already
    // on its way is not asked again: its answer serves every caller); a whole
    // JPEG is then kept. A plate asked for once this service is gone fails at
    // once; one still downloading when it goes is never answered.
    PlateImageSource viewerSource();
    // The same, but only whole JPEGs: a body cut short or an error page
    // fails (what is saved, copied or printed).
    PlateImageSource wholePlateSource();
    // The viewer's pictures: the full-size plates above, the thumbnails the
    // cache holds.
    ViewerImages viewerImages();
    // A body the cache holds, without asking the server (empty when absent).
    QByteArray cachedBody(const QString &url);
    bool isDownloading(const QString &url) const { return m_downloads.contains(url); }

    // The cache, for whoever checks its bound.
    qint64 cacheCapacity() const { return m_cache.capacity(); }
    qint64 cachedBytes() const { return m_cache.sizeBytes(); }
    int cachedCount() const { return m_cache.count(); }
    bool isCached(const QString &url) const { return m_cache.contains(url); }
    void clearCache() { m_cache.clear(); }

signals:
    // A prefetch ended and its images are in the cache.
    void prefetched();

private:
    struct Prefetch;
    struct Waiter {
        PlateDone done;
        bool wholeOnly = false;
    };
    void fetchFullSize(const QString &url, PlateDone done, bool wholeOnly);
    void fetchInBackground(const QString &url);
    void dropPrefetch();
    void fetchWithPolicy(const QStringList &urls, const Delivery &deliver);

    ImageCache m_cache;
    ConcurrentFetcher m_fetcher; // over m_cache
    FetchInOrder m_fetchInOrder;
    QString m_contentBase;
    std::shared_ptr<Prefetch> m_prefetch;            // the one running, if any
    QHash<QString, std::vector<Waiter>> m_downloads; // full-size plates on their way
};

} // namespace orvanel
