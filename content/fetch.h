#pragma once
#include "content/jpeg_image.h"
#include "content/text_lines.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace orvanel {

// Bounds of one fetch, whatever the server does.
inline constexpr std::chrono::milliseconds kTextFetchDeadline{60'000};  // an index file
inline constexpr std::chrono::milliseconds kImageFetchDeadline{20'000}; // a thumbnail or plate
// An index file as it can really be, with room: the largest, aN3.txt, runs to
// 8 MB and 150,000 lines at full scale, no line past a few hundred bytes. Ten
// times that in bytes and lines; a line of up to 1 MB.
inline constexpr qint64 kTextBodyLimit = qint64(80) << 20;        // bytes of a text file
inline constexpr TextBounds kIndexTextBounds{1'500'000, 1 << 20}; // lines, bytes of a line
inline constexpr qint64 kJpegBodyLimit = qint64(32) << 20;        // bytes of a JPEG

// Where a running fetch stands, for whoever shows the wait.
struct FetchProgress {
    qint64 elapsedMs = 0; // since the fetch began
    qint64 received = 0;  // body bytes so far
    qint64 silentMs = 0;  // since the last byte (or the start)
};

// How long a fetch waits on a silent server and how much it takes. A stalled
// server must never freeze the program for good, nor an endless body fill
// memory; what arrived before the fetch gave up is kept (up to the bound).
struct FetchLimits {
    long connectTimeoutSeconds = 15; // give up connecting after this long
    long lowSpeedSeconds = 30;       // give up when under 1 byte/s for this long
    std::chrono::milliseconds totalDeadline = kTextFetchDeadline; // give up after this long in all
    qint64 maxBodyBytes = kTextBodyLimit; // a longer body ends the fetch there
    // Lines of a text body: a body past them ends the fetch there, as too large.
    TextBounds textBounds = kIndexTextBounds;
    // Called now and then while the fetch runs (on the fetching thread).
    std::function<void(const FetchProgress &)> onProgress;

    // The bounds of an image fetch (bytes only: a JPEG has no lines).
    static FetchLimits forImage();
};

// How a fetch ended.
enum class FetchEnd {
    Complete, // the whole body arrived
    Failed,   // no connection, or the transfer broke off
    TimedOut, // a deadline or the low-speed rule ended it
    TooLarge, // the body passed its bound (bytes, or lines when counted)
};

struct FetchResult {
    QByteArray body; // what arrived, never more than the bound
    FetchEnd end = FetchEnd::Failed;
};

// FetchStream, telling also how the fetch ended.
FetchResult FetchStreamResult(const QString &url, const FetchLimits &limits = FetchLimits());

// GET the URL and return the whole body, whatever the HTTP status.
// Credentials in the URL are sent as basic authentication, redirects are
// followed and the proxy comes from the environment. A URL that cannot be
// opened gives an empty body; a transfer cut short, timed out or past the
// body bound gives the bytes that came (up to the bound). Never throws.
QByteArray FetchStream(const QString &url, const FetchLimits &limits = FetchLimits());

// GET the URL as a JPEG image. The header is read at once: a non-empty body
// that is not a JPEG throws JpegError; an empty body or a picture too large to
// decode gives an empty image. A body cut short or past the bound keeps the
// rows that came.
JpegImage FetchJpeg(const QString &url, const FetchLimits &limits = FetchLimits::forImage());

} // namespace orvanel
