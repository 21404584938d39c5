#pragma once
#include "content/jpeg_image.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace orvanel {

class ImageCache;

// Bounds of each transfer of a ConcurrentFetcher. The defaults are the
// program's; tests shorten them.
struct ConcurrentFetchLimits {
    long connectTimeoutMs = 15000;            // give up connecting after this long
    long lowSpeedSeconds = 30;                // give up when under 1 byte/s for this long
    long totalTimeoutMs = 20000;              // whole transfer of one image, connection included
    qint64 maxBodyBytes = 32LL * 1024 * 1024; // a longer body is cut there
    // Transfers running at once, each on a connection of its own: enough for
    // a names page of the usual size (24 thumbnails and the first plate's
    // full-size image) to come in one round.
    int maxTransfers = 32;
};

// One URL's outcome. `body` holds what FetchStream would return for it: the
// whole body whatever the HTTP status, empty when the URL could not be
// opened, the bytes that came when the transfer was cut short, stalled past
// the limits or ran past the body bound. `complete` tells the first case
// apart from the others.
struct FetchedBody {
    QByteArray body;
    bool complete = false;  // the whole body arrived
    bool fromCache = false; // served by the cache, no request made
};

// Fetches many URLs at once on the calling thread (the UI thread) and keeps
// its connections alive between calls, so that a second build reuses them.
// Same requests as FetchStream: the executable's name as user agent,
// credentials from the URL as basic authentication, the proxy from the
// environment, redirects followed. Own one for the life of the plate screen.
//
// With a cache, a URL held there is answered from memory without a request,
// and every complete JPEG body fetched (status 200, JPEG start marker) is
// kept there. The cache must outlive the fetcher. The plate screen's image
// service (plates/plate_images.h) owns one of each for the grid, the detail
// panel and the viewer.
//
// A grid build, with the first plate's full-size image in the same run (what
// PlateGrid::placeAll asks of the service):
//
//   QStringList urls;
//   for (int i = plan.start; i < plan.end; ++i)
//       urls << base + plates::thumbnailPath(codes[i]);
//   if (plan.count() > 0)
//       urls << base + plates::fullSizePath(codes[plan.firstPlate]);
//   fetcher.fetchAll(urls, [&](int k, const FetchedBody &r) {
//       if (k == plan.count())
//           return; // the full-size image, now in the cache
//       const QImage picture = decodeThumbnail(r.body);
//       const plates::ThumbnailPlace place = placer.place(picture.width(), picture.height());
//       ... the thumbnail at place.rect; scbOUVE->viewport()->repaint();
//   });
//   // The detail panel then takes the first plate's two images from the cache:
//   imminiat->showJpeg(fetcher.fetch(urls.front()).body);
//   imlivre->showJpeg(fetcher.fetch(urls.back()).body);
class ConcurrentFetcher {
public:
    // `index` is the URL's position in the list given to fetchAll.
    using Delivery = std::function<void(int index, const FetchedBody &result)>;

    explicit ConcurrentFetcher(ImageCache *cache = nullptr,
                               const ConcurrentFetchLimits &limits = ConcurrentFetchLimits());
    ~ConcurrentFetcher();
    ConcurrentFetcher(const ConcurrentFetcher &) = delete;
    ConcurrentFetcher &operator=(const ConcurrentFetcher &) = delete;

    // Fetches every URL, up to maxTransfers at once, and returns when all are
    // delivered. `deliver` is called once per URL, in list order, as soon as
    // that URL and every one before it are done (early arrivals wait), so
    // the caller can place and repaint each thumbnail while the next ones
    // download. No event is dispatched meanwhile. A stalled transfer ends at
    // the limits, without holding the others. `deliver` must not call back
    // into this fetcher (std::logic_error); an exception it throws ends fetchAll,
    // abandoning the transfers left. When `stop` is given and becomes true
    // (from any thread), fetchAll returns soon, abandoning what is left.
    void fetchAll(const QStringList &urls, const Delivery &deliver,
                  const std::atomic<bool> *stop = nullptr);

    // One URL, through the cache and the kept connections.
    FetchedBody fetch(const QString &url);

    // FetchJpeg through the cache: an empty image when the URL could not be
    // opened, JpegError when a non-empty body has no JPEG header.
    JpegImage fetchJpeg(const QString &url);

    const ConcurrentFetchLimits &limits() const;
    ImageCache *cache() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace orvanel
