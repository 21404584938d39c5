/*
 * Shared option parsing and index loading for the site commands: parseSiteOptions separates --host
 * and --password from the other arguments, and loadSiteIndex runs the index load over HTTP with
 * those credentials.
 */
#include "tools/site_load_index.h"

#include "content/content_bases.h"
#include "content/descrambler.h"
#include "index/index_loader.h"

namespace orvanel::site {

bool parseSiteOptions(const QStringList &args, SiteOptions &options, QString &error) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--host") || a == QLatin1String("--password")) {
            if (i + 1 >= args.size()) {
                error = a + QStringLiteral(" needs a value");
                return false;
            }
            (a == QLatin1String("--host") ? options.host : options.password) = args[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option ") + a;
            return false;
        } else {
            options.rest.append(a);
        }
    }
    if (options.host.isEmpty() || options.password.isEmpty()) {
        error = QStringLiteral("--host and --password are needed");
        return false;
    }
    return true;
}

void loadSiteIndex(const SiteOptions &options, IndexData &data, QList<int> *progress) {
    LoadHooks hooks;
    // Without a progress list, the hook stays unset.
    if (progress)
        hooks.advanceProgress = [progress](int amount) { progress->append(amount); };
    AjoutBases(data, httpIndexFetcher(ContentBases::forHost(options.host, options.password)),
               Descrambler(), hooks);
}

} // namespace orvanel::site
