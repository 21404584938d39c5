#pragma once
#include "index/index_data.h"

#include <QList>
#include <QString>
#include <QStringList>

// What check and dump share: their options and the client's own load.
namespace orvanel::site {

struct SiteOptions {
    QString host;     // host[:port]
    QString password; // of the content account
    QStringList rest; // the arguments that are not options
};

// Reads --host and --password (both needed). On failure, error says why.
bool parseSiteOptions(const QStringList &args, SiteOptions &options, QString &error);

// The index as the program loads it: over HTTP with the account's
// credentials, through the same load. progress gets each amount reported.
void loadSiteIndex(const SiteOptions &options, IndexData &data, QList<int> *progress = nullptr);

} // namespace orvanel::site
