#pragma once
// Every text of the search the user or a driver sees: section titles, level
// and kind names. The UI and the driver take them from here.
#include <QString>

namespace orvanel {

// How closely a record matches, best first.
enum class MatchLevel : quint8 {
    Exact,      // the first field's words are the query's, in order
    Words,      // every query word begins a word of the first field
    Anywhere,   // the same over every field
    SoundsLike, // ... or sounds like one (French phonetic key)
};
inline constexpr int kMatchLevels = 4;

// What a result opens, in section order.
enum class RecordKind : quint8 {
    Name,           // a names-index entry
    Community,      // a line of TabO01
    Classification, // a line of TabL01
};
inline constexpr int kRecordKinds = 3;

// Indexed by MatchLevel: the level names a driver prints.
inline QString levelName(MatchLevel level) {
    static const char16_t *const names[kMatchLevels] = {u"exact", u"mots", u"partout",
                                                        u"phonetique"};
    return QString::fromUtf16(names[int(level)]);
}

// Indexed by RecordKind: the kind names a driver prints, the section titles.
inline QString kindName(RecordKind kind) {
    static const char16_t *const names[kRecordKinds] = {u"nom", u"communaute", u"classement"};
    return QString::fromUtf16(names[int(kind)]);
}

inline QString sectionTitle(RecordKind kind) {
    static const char16_t *const titles[kRecordKinds] = {u"Noms", u"Communautés", u"Classements"};
    return QString::fromUtf16(titles[int(kind)]);
}

// "Noms (12)": a section's heading.
inline QString sectionHeading(RecordKind kind, qsizetype count) {
    return sectionTitle(kind) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

} // namespace orvanel
