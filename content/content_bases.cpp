#include "content/content_bases.h"

#include "deployment.h"

namespace orvanel {

ContentBases ContentBases::forHost(const QString &hostPort, const QString &password) {
    QString scheme = QStringLiteral("http://");
    QString host = hostPort;
    for (const QString &named : {QStringLiteral("https://"), QStringLiteral("http://")}) {
        if (host.startsWith(named, Qt::CaseInsensitive)) {
            scheme = named;
            host = host.mid(named.size());
            break;
        }
    }
    ContentBases b;
    b.content = scheme + QLatin1String(kContentAccount) + u':' + password + u'@' + host + u'/';
    b.site = scheme + host + u'/';
    return b;
}

ContentBases ContentBases::deployment() {
    return forHost(QStringLiteral(ORVANEL_CONTENT_HOST), QStringLiteral(ORVANEL_CONTENT_PASSWORD));
}

} // namespace orvanel
