#include "content/fetch.h"

#include "content/curl_common.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>
#include <optional>

namespace orvanel {

const QByteArray &curlUserAgent() {
    static const QByteArray name = [] {
        QString exe = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
        if (exe.isEmpty())
            exe = QStringLiteral("orvanel");
        return exe.toUtf8();
    }();
    return name;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void setTrustedCertificates(CURL *curl) {
    // libcurl copies the strings.
    const QByteArray file = qgetenv("SSL_CERT_FILE");
    const QByteArray dir = qgetenv("SSL_CERT_DIR");
    if (!file.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, file.constData());
    if (!dir.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAPATH, dir.constData());
}

namespace {

struct Transfer {
    QByteArray body;
    qint64 bound = 0;
    bool tooLarge = false;
    QElapsedTimer clock;
    qint64 lastByteMs = 0;
    const std::function<void(const FetchProgress &)> *onProgress = nullptr;
    std::optional<LineMeter> lines;
    CURL *curl = nullptr;
};

// A body whose length is announced gets its room at once: no copy as it grows.
void reserveAnnounced(Transfer &t) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length > 0)
        t.body.reserve(qsizetype(qMin<qint64>(length, t.bound)));
}

size_t appendBody(char *data, size_t size, size_t count, void *target) {
    auto *t = static_cast<Transfer *>(target);
    const qint64 n = qint64(size * count);
    t->lastByteMs = t->clock.elapsed();
    const qint64 room = t->bound - t->body.size();
    if (t->body.isEmpty())
        reserveAnnounced(*t);
    if (n > room) {
        // Keep up to the bound, then end the transfer as a broken one.
        t->body.append(data, qsizetype(qMax<qint64>(room, 0)));
        t->tooLarge = true;
        return 0;
    }
    if (t->lines && !t->lines->feed(QByteArrayView(data, qsizetype(n)))) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, qsizetype(n));
    return size * count;
}

int reportProgress(void *target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto *t = static_cast<Transfer *>(target);
    if (t->onProgress && *t->onProgress) {
        const qint64 now = t->clock.elapsed();
        (*t->onProgress)({now, t->body.size(), now - t->lastByteMs});
    }
    return 0;
}

} // namespace

FetchLimits FetchLimits::forImage() {
    FetchLimits limits;
    limits.totalDeadline = kImageFetchDeadline;
    limits.maxBodyBytes = kJpegBodyLimit;
    limits.textBounds = TextBounds();
    return limits;
}

FetchResult FetchStreamResult(const QString &url, const FetchLimits &limits) {
    initCurlOnce();
    FetchResult result;
    // Percent-encode what needs it, keep what is already encoded.
    const QByteArray encoded = QUrl(url, QUrl::TolerantMode).toEncoded();

    CURL *curl = curl_easy_init();
    if (!curl)
        return result;
    Transfer transfer;
    transfer.bound = qMax<qint64>(limits.maxBodyBytes, 0);
    transfer.onProgress = &limits.onProgress;
    transfer.curl = curl;
    if (limits.textBounds.maxLines >= 0 || limits.textBounds.maxLineBytes >= 0)
        transfer.lines.emplace(limits.textBounds);
    transfer.clock.start();
    curl_easy_setopt(curl, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, curlUserAgent().constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    setTrustedCertificates(curl);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    // A slow drip satisfies the low-speed rule for ever: the total deadline does not.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(qMax<qint64>(limits.totalDeadline.count(), 1)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // A failure leaves the bytes that arrived; the outcome only says why.
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    result.body = std::move(transfer.body);
    if (transfer.tooLarge)
        result.end = FetchEnd::TooLarge;
    else if (code == CURLE_OK)
        result.end = FetchEnd::Complete;
    else if (code == CURLE_OPERATION_TIMEDOUT)
        result.end = FetchEnd::TimedOut;
    else
        result.end = FetchEnd::Failed;
    return result;
}

QByteArray FetchStream(const QString &url, const FetchLimits &limits) {
    return FetchStreamResult(url, limits).body;
}

JpegImage FetchJpeg(const QString &url, const FetchLimits &limits) {
    return JpegImage::fromData(FetchStream(url, limits));
}

} // namespace orvanel
