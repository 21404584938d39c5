#include "content/content_bases.h"

#include "deployment.h"

namespace orvanel {

ContentBases ContentBases::forHost(const QString &hostPort, const QString &password) {
    ContentBases b;
    b.content = QStringLiteral("http://") + QLatin1String(kContentAccount) + u':' + password +
                u'@' + hostPort + u'/';
    b.site = QStringLiteral("http://") + hostPort + u'/';
    return b;
}

ContentBases ContentBases::deployment() {
    return forHost(QStringLiteral(ORVANEL_CONTENT_HOST), QStringLiteral(ORVANEL_CONTENT_PASSWORD));
}

} // namespace orvanel
