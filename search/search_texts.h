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

inline QString levelName(MatchLevel level) {
    switch (level) {
    case MatchLevel::Exact:
        return QStringLiteral("exact");
    case MatchLevel::Words:
        return QStringLiteral("mots");
    case MatchLevel::Anywhere:
        return QStringLiteral("partout");
    case MatchLevel::SoundsLike:
        break;
    }
    return QStringLiteral("phonetique");
}

inline QString kindName(RecordKind kind) {
    switch (kind) {
    case RecordKind::Name:
        return QStringLiteral("nom");
    case RecordKind::Community:
        return QStringLiteral("communaute");
    case RecordKind::Classification:
        break;
    }
    return QStringLiteral("classement");
}

inline QString sectionTitle(RecordKind kind) {
    switch (kind) {
    case RecordKind::Name:
        return QStringLiteral("Noms");
    case RecordKind::Community:
        return QStringLiteral("Communautés");
    case RecordKind::Classification:
        break;
    }
    return QStringLiteral("Classements");
}

// "Noms (12)": a section's heading.
inline QString sectionHeading(RecordKind kind, qsizetype count) {
    return sectionTitle(kind) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

} // namespace orvanel
