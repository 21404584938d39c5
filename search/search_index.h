#pragma once
#include "index/index_data.h"
#include "search/search_texts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace orvanel {

namespace detail {
struct SearchStore;
}

// What opening a result needs.
struct OpenTarget {
    RecordKind kind = RecordKind::Name;
    // Name: the names-index entry j (tsN1 ... tsN5); community: the TabO01
    // line; classification: the TabL01 line. From 0.
    qsizetype line = -1;
    // Name only: the ChargeN02 entry of its register code and the tsRN1 /
    // regionNames entry of that register's region; -1 when not found.
    int registerIndex = -1;
    int regionIndex = -1;
};

// One result. Its texts come from the index it was found in, which the
// SearchResults holding it keep alive.
class SearchHit {
public:
    RecordKind kind() const { return RecordKind(m_kind); }
    MatchLevel level() const { return MatchLevel(m_level); }
    OpenTarget target() const;

    // What the UI shows, in order. Name: the name, the complement, the
    // register label, the region name. Community: community, rubric, towns.
    // Classification: its six levels.
    int fieldCount() const;
    QString field(int i) const;
    QStringList fields() const;

    // A SoundsLike hit: the record's word (folded) that sounded like the
    // first query word found only by sound. Empty for the other levels.
    QString matchedToken() const;

private:
    friend class SearchIndex;
    // 16 bytes: a one-letter query holds a hit for most of the index.
    const detail::SearchStore *m_store = nullptr;
    quint32 m_record : 28 = 0; // within its kind
    quint32 m_level : 2 = 0;   // MatchLevel
    quint32 m_kind : 2 = 0;    // RecordKind
    qint32 m_token = -1;       // into the store's words, for SoundsLike
};

// The hits of one kind, best level first, then in French order of their
// texts, then in file order.
struct SearchSection {
    RecordKind kind = RecordKind::Name;
    QList<SearchHit> hits;

    QString title() const { return sectionTitle(kind); }
    QString heading() const { return sectionHeading(kind, hits.size()); } // "Noms (12)"
};

// Every hit of one query: the three sections, always in the order Noms,
// Communautés, Classements (an empty one included).
class SearchResults {
public:
    SearchResults();

    const std::array<SearchSection, kRecordKinds> &sections() const { return m_sections; }
    const SearchSection &section(RecordKind kind) const { return m_sections[int(kind)]; }
    qsizetype count() const;
    bool isEmpty() const { return count() == 0; }

private:
    friend class SearchIndex;
    std::shared_ptr<const detail::SearchStore> m_store; // the hits' texts
    std::array<SearchSection, kRecordKinds> m_sections;
};

// The name search over a loaded index: names entries, combinations (aO1)
// and classification rows (aL1). Built once after the load; find() may then
// run from any thread. The index keeps shared copies of the lists it shows,
// so the IndexData may go.
class SearchIndex {
public:
    SearchIndex(); // searches nothing

    static SearchIndex build(const IndexData &data);

    // A query's words are its folded words (text_fold.h). Each record is
    // kept at the best level it reaches: Exact when the words of its first
    // field are the query's words in order; Words when every query word
    // begins a word of its first field; Anywhere when every query word
    // begins one of its words; SoundsLike when every query word begins one
    // of its words or, from three letters, has the French phonetic key of
    // one. A query without words finds nothing.
    SearchResults find(const QString &query) const;

    // Distinct words indexed, for the figures.
    qsizetype wordCount() const;

private:
    std::shared_ptr<const detail::SearchStore> m_store;
};

} // namespace orvanel
