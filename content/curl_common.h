#pragma once
// What every libcurl transfer of this folder shares; not part of its interface.
#include <QByteArray>

#include <curl/curl.h>

namespace orvanel {

// The running executable's file name, sent as the user agent.
const QByteArray &curlUserAgent();
// libcurl's global set-up, done once per process before the first handle.
void initCurlOnce();
// The certificates a TLS server is checked against: the system's, or those
// SSL_CERT_FILE and SSL_CERT_DIR name instead, as OpenSSL's and curl's own
// tools take them (a company's own authority, a test's certificate).
void setTrustedCertificates(CURL *curl);

} // namespace orvanel
