/*
 * Cuts separator-delimited lines into views of the line, with no copy, and reads decimal fields.
 * nthField walks only as far as field k, yet gives what splitFields would put at k, so a column
 * rule and a full split agree.
 */
#include "index/index_fields.h"

namespace orvanel {

void splitFields(QStringView line, QStringView *fields, int count) {
    QStringView rest = line;
    // For "a¤b" with count 3: field 0 is "a", then no separator is left, so field 1 is empty, and
    // field 2 gets the untouched rest, "b".
    for (int i = 0; i + 1 < count; ++i) {
        const qsizetype at = separatorAt(rest);
        if (at < 0) {
            fields[i] = QStringView();
            continue;
        }
        fields[i] = rest.first(at);
        rest = rest.sliced(at + 1);
    }
    fields[count - 1] = rest;
}

QStringView nthField(QStringView line, int k, int count) {
    QStringView rest = line;
    for (int i = 0; i < k && i + 1 < count; ++i) {
        const qsizetype at = separatorAt(rest);
        // This matches splitFields: for "a¤b" with k 2 and count 3, the walk stops here and
        // returns "b".
        if (at < 0) {
            // No separator left: every field but the last is empty.
            return k + 1 < count ? QStringView() : rest;
        }
        rest = rest.sliced(at + 1);
    }
    if (k + 1 == count)
        return rest;
    const qsizetype at = separatorAt(rest);
    return at < 0 ? QStringView() : rest.first(at);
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
