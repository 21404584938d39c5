#include "plates/plate_images.h"

#include "content/fetch.h"
#include "plates/scaled_decode.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace orvanel {

PlateImages::PlateImages(QObject *parent, const ConcurrentFetchLimits &limits, qint64 cacheBytes)
    : QObject(parent), m_cache(cacheBytes), m_fetcher(&m_cache, limits) {}

PlateImages::~PlateImages() = default;

void PlateImages::setFetchInOrder(FetchInOrder fetchInOrder) {
    m_fetchInOrder = std::move(fetchInOrder);
}

void PlateImages::fetchInOrder(const QStringList &urls, const Delivery &deliver) {
    if (m_fetchInOrder)
        m_fetchInOrder(urls, deliver);
    else
        m_fetcher.fetchAll(urls, deliver);
}

QByteArray PlateImages::body(const QString &url) {
    QByteArray out;
    fetchInOrder({url}, [&out](int, const FetchedBody &fetched) { out = fetched.body; });
    return out;
}

PlateImageSource PlateImages::viewerSource() {
    return [self = QPointer<PlateImages>(this)](const QString &url, PlateDone done) {
        if (!self) {
            done({}, false);
            return;
        }
        if (const auto body = self->m_cache.find(url)) {
            done(*body, true);
            return;
        }
        self->fetchInBackground(url, std::move(done));
    };
}

void PlateImages::fetchInBackground(const QString &url, PlateDone done) {
    // The same bounds as the grid's downloads.
    const ConcurrentFetchLimits &bounds = m_fetcher.limits();
    FetchLimits limits = FetchLimits::forImage();
    limits.connectTimeoutSeconds = (bounds.connectTimeoutMs + 999) / 1000;
    limits.lowSpeedSeconds = bounds.lowSpeedSeconds;
    limits.totalDeadline = std::chrono::milliseconds(bounds.totalTimeoutMs);
    limits.maxBodyBytes = bounds.maxBodyBytes;

    auto *watcher = new QFutureWatcher<FetchResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, url, done] {
        const FetchResult fetched = watcher->result();
        watcher->deleteLater();
        // A plate cut short would be shown cut from then on: only a whole
        // JPEG is kept.
        if (fetched.end == FetchEnd::Complete && jpegSize(fetched.body).isValid())
            m_cache.insert(url, fetched.body);
        done(fetched.body, !fetched.body.isEmpty());
    });
    watcher->setFuture(QtConcurrent::run([url, limits] { return FetchStreamResult(url, limits); }));
}

} // namespace orvanel
