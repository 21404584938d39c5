#pragma once
#include <QString>
#include <QStringList>

// What the page codes of the three views share: the names, class and
// community pages are numbered in fixed widths, and the plate filters of the
// classes and legal-persons views name an index line by its record key
// (built by joinRecordKey, plate_filter_rules.h).
namespace orvanel {

// The last `width` characters of width-1 zeros followed by n: zero-padded to
// the width, and a wider number keeps only its last digits.
QString ANEX_NomFil(int n, int width);

// The first line equal to the key, letter case ignored; -1 when none.
qsizetype findRecordKey(const QStringList &lines, const QString &key);

} // namespace orvanel
