#pragma once
// What every libcurl transfer of this folder shares; not part of its interface.
#include <QByteArray>

namespace orvanel {

// The running executable's file name, sent as the user agent.
const QByteArray &curlUserAgent();
// libcurl's global set-up, done once per process before the first handle.
void initCurlOnce();

} // namespace orvanel
