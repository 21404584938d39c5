#pragma once
#include "content/jpeg_image.h"

#include <QByteArray>
#include <QString>

namespace orvanel {

// How long a fetch waits on a silent server. A stalled server must never
// freeze the program for good; what arrived before the stall is kept.
struct FetchLimits {
    long connectTimeoutSeconds = 15; // give up connecting after this long
    long lowSpeedSeconds = 30;       // give up when under 1 byte/s for this long
};

// GET the URL and return the whole body, whatever the HTTP status.
// Credentials in the URL are sent as basic authentication, redirects are
// followed and the proxy comes from the environment. A URL that cannot be
// opened gives an empty body; a transfer cut short gives the bytes that came.
// Never throws.
QByteArray FetchStream(const QString &url, const FetchLimits &limits = FetchLimits());

// GET the URL as a JPEG image. The header is read at once: a non-empty body
// that is not a JPEG throws JpegError; an empty body gives an empty image.
JpegImage FetchJpeg(const QString &url, const FetchLimits &limits = FetchLimits());

} // namespace orvanel
