/*
 * Formats fixed-width page numbers and finds an index line by its record key, scanning in order
 * with letter case ignored.
 */
#include "browse/page_codes.h"

#include "index/index_fields.h"

namespace orvanel {

QString ANEX_NomFil(int n, int width) {
    // For 7 at width 5, "0000" + "7" gives "00007"; 123456 keeps "23456".
    const QString text = QString(width - 1, u'0') + QString::number(n);
    return text.right(width);
}

qsizetype findRecordKey(const QStringList &lines, const QString &key) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace orvanel
