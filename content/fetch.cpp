#include "content/fetch.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace orvanel {
namespace {

// The running executable's file name, sent as the user agent.
const QByteArray &userAgent() {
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

size_t appendBody(char *data, size_t size, size_t count, void *target) {
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

QByteArray FetchStream(const QString &url, const FetchLimits &limits) {
    initCurlOnce();
    QByteArray body;
    // Percent-encode what needs it, keep what is already encoded.
    const QByteArray encoded = QUrl(url, QUrl::TolerantMode).toEncoded();

    CURL *curl = curl_easy_init();
    if (!curl)
        return body;
    curl_easy_setopt(curl, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent().constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // The outcome is not examined: a failure leaves the bytes that arrived.
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return body;
}

JpegImage FetchJpeg(const QString &url, const FetchLimits &limits) {
    return JpegImage::fromData(FetchStream(url, limits));
}

} // namespace orvanel
