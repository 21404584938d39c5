#include "index/index_fields.h"

#include "content/text_lines.h"

namespace orvanel {

void splitFields(QStringView line, QStringView *fields, int count) {
    QStringView rest = line;
    for (int i = 0; i + 1 < count; ++i) {
        const qsizetype at = rest.indexOf(QChar(kFieldSeparator));
        if (at < 0) {
            fields[i] = QStringView();
            continue;
        }
        fields[i] = rest.first(at);
        rest = rest.sliced(at + 1);
    }
    fields[count - 1] = rest;
}

void reserveColumn(QStringList &column, qsizetype n) {
    column.reserve(n);
    adviseLargePages(column.constData(), column.capacity() * qsizetype(sizeof(QString)));
}

std::optional<qsizetype> parseDecimal(QStringView text, qsizetype max) {
    if (text.isEmpty())
        return std::nullopt;
    qsizetype value = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Checked before multiplying, so that no limit can make it overflow.
        if (digit > max || value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace orvanel
