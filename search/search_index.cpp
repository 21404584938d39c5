#include "search/search_index.h"

#include "index/sorted_list.h"
#include "search/french_phonetic.h"
#include "search/text_fold.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace orvanel {

namespace detail {

// Compressed lists: the items of list i are items[start[i]] up to
// items[start[i + 1]].
struct Lists {
    std::vector<quint32> start{0};
    std::vector<quint32> items;

    qsizetype count() const { return qsizetype(start.size()) - 1; }
    const quint32 *begin(quint32 i) const { return items.data() + start[i]; }
    const quint32 *end(quint32 i) const { return items.data() + start[i + 1]; }
    quint32 size(quint32 i) const { return start[i + 1] - start[i]; }
};

// Lists filled from (list, item) pairs, each list in the order of its pairs.
Lists listsFromPairs(qsizetype listCount, const std::vector<std::pair<quint32, quint32>> &pairs) {
    Lists l;
    l.start.assign(listCount + 1, 0);
    for (const auto &p : pairs)
        ++l.start[p.first + 1];
    std::partial_sum(l.start.begin(), l.start.end(), l.start.begin());
    l.items.resize(pairs.size());
    std::vector<quint32> next(l.start.begin(), l.start.end() - 1);
    for (const auto &p : pairs)
        l.items[next[p.first]++] = p.second;
    return l;
}

// Everything a search reads. Records are numbered across the kinds: the
// name entries, then the combinations, then the classification rows. A
// record is made of parts, its field texts, each distinct text once (texts
// the index load shares are one part); a part is made of words.
struct SearchStore {
    // What the hits show.
    TextList names, complements; // tsN4, tsN5
    zNrrn registers;
    TextList regionNames;
    TextList registerCodes;                // tsN2, per name entry
    QHash<QString, qint32> registerByCode; // the first register written so
    std::vector<qint32> registerRegion;    // per register, into regionNames

    // The ChargeN02 entry of a register code: the first written exactly so,
    // else the first with letter case ignored; -1 for none.
    qint32 registerOfCode(const QString &code) const {
        const auto it = registerByCode.constFind(code);
        if (it != registerByCode.constEnd())
            return *it;
        for (qsizetype i = 0; i < registers.size(); ++i)
            if (registers[i].gis.compare(code, Qt::CaseInsensitive) == 0)
                return qint32(i);
        return -1;
    }
    TextList communities, rubrics, towns; // tsO1, tsO2, tsO3
    std::array<TextList, 6> classLevels;  // tsL1 ... tsL6

    std::array<quint32, kRecordKinds + 1> kindStart{};
    // Parts per record of each kind, in the order the hit shows them; the
    // first `firstField` of them make the first field.
    static constexpr std::array<int, kRecordKinds> partsPerRecord{2, 3, 6};
    static constexpr std::array<int, kRecordKinds> firstField{1, 1, 6};
    std::array<std::vector<quint32>, kRecordKinds> recordParts;
    std::vector<quint32> displayOrder; // per record: its place in its kind's order

    QStringList words;            // folded, sorted: a word's number is its place
    std::vector<quint32> wordKey; // packed phonetic key per word, 0 for none
    std::vector<std::pair<quint32, quint32>> keyWords; // (key, word), sorted
    Lists partWords;                                   // per part, its words in order
    Lists wordParts;                                   // per word, the parts holding it
    Lists partRecords;                                 // per part, the records using it, ascending

    RecordKind kindOf(quint32 record) const {
        return record < kindStart[1]   ? RecordKind::Name
               : record < kindStart[2] ? RecordKind::Community
                                       : RecordKind::Classification;
    }
    const quint32 *partsOf(quint32 record, RecordKind kind) const {
        const int k = int(kind);
        return recordParts[k].data() + qsizetype(record - kindStart[k]) * partsPerRecord[k];
    }
};

} // namespace detail

using detail::SearchStore;

// ---------------------------------------------------------------- hits

OpenTarget SearchHit::target() const {
    OpenTarget t;
    t.kind = kind();
    t.line = m_record;
    if (kind() == RecordKind::Name && m_store) {
        t.registerIndex = m_store->registerOfCode(m_store->registerCodes.value(m_record));
        if (t.registerIndex >= 0)
            t.regionIndex = m_store->registerRegion[t.registerIndex];
    }
    return t;
}

int SearchHit::fieldCount() const {
    return kind() == RecordKind::Name ? 4 : kind() == RecordKind::Community ? 3 : 6;
}

QString SearchHit::field(int i) const {
    if (!m_store || i < 0 || i >= fieldCount())
        return QString();
    const SearchStore &s = *m_store;
    switch (kind()) {
    case RecordKind::Name: {
        const OpenTarget t = target();
        switch (i) {
        case 0:
            return s.names.value(m_record);
        case 1:
            return s.complements.value(m_record);
        case 2:
            return t.registerIndex >= 0 ? s.registers[t.registerIndex].ngi : QString();
        default:
            return t.regionIndex >= 0 ? s.regionNames.value(t.regionIndex) : QString();
        }
    }
    case RecordKind::Community: {
        const TextList *lists[3] = {&s.communities, &s.rubrics, &s.towns};
        return lists[i]->value(m_record);
    }
    case RecordKind::Classification:
        break;
    }
    return s.classLevels[i].value(m_record);
}

QStringList SearchHit::fields() const {
    QStringList all;
    for (int i = 0; i < fieldCount(); ++i)
        all.append(field(i));
    return all;
}

QString SearchHit::matchedToken() const {
    return m_store && m_token >= 0 ? m_store->words[m_token] : QString();
}

SearchResults::SearchResults() {
    for (int k = 0; k < kRecordKinds; ++k)
        m_sections[k].kind = RecordKind(k);
}

qsizetype SearchResults::count() const {
    qsizetype n = 0;
    for (const SearchSection &s : m_sections)
        n += s.hits.size();
    return n;
}

// ---------------------------------------------------------------- build

namespace {

// The distinct field texts, known by their characters (an open-addressing
// table): the index's fields are slices of their files' text, so a repeated
// text lies at a new address each time.
class PartTable {
public:
    // text views characters that outlive the table; make() gives it as a
    // string, asked for only when the text is new.
    template <class Make> quint32 partOf(QStringView text, Make make) {
        if (m_texts.size() * 2 >= qsizetype(m_slots.size()))
            grow();
        const quint32 found = lookup(text.data(), text.size());
        Slot &slot = m_slots[found];
        if (slot.part == kFree) {
            slot = Slot{text.data(), quint32(text.size()), quint32(m_texts.size())};
            m_texts.append(make());
        }
        return slot.part;
    }
    const QStringList &texts() const { return m_texts; }

private:
    static constexpr quint32 kFree = ~0u;
    struct Slot { // 16 bytes: every page the table touches costs
        const QChar *data = nullptr;
        quint32 size = 0;
        quint32 part = kFree;
    };

    quint32 lookup(const QChar *data, qsizetype size) const {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t h = std::size_t(qHash(QStringView(data, size))) * 0x9E3779B97F4A7C15ull;
        for (h = (h ^ h >> 29) & mask;; h = (h + 1) & mask) {
            const Slot &slot = m_slots[h];
            if (slot.part == kFree)
                return quint32(h);
            if (slot.size == quint32(size) &&
                (slot.data == data || std::memcmp(slot.data, data, size * sizeof(QChar)) == 0))
                return quint32(h);
        }
    }
    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 4096 : old.size() * 2, Slot());
        for (const Slot &slot : old)
            if (slot.part != kFree)
                m_slots[lookup(slot.data, slot.size)] = slot;
    }

    std::vector<Slot> m_slots;
    QStringList m_texts;
};

// Registers and regions are looked up when a hit is shown: a handful of
// registers, where a table per name entry would cost the build 150,000 writes.
void buildTargets(const IndexData &data, SearchStore &s) {
    s.registerCodes = data.tsN2;
    s.registerRegion.resize(data.ChargeN02.size());
    for (qsizetype i = 0; i < data.ChargeN02.size(); ++i) {
        s.registerRegion[i] = qint32(data.tsRN1.indexOf(data.ChargeN02[i].reg));
        if (!s.registerByCode.contains(data.ChargeN02[i].gis))
            s.registerByCode.insert(data.ChargeN02[i].gis, qint32(i));
    }
}

// Folds every part into words, numbered in sorted order.
void buildWords(const QStringList &partTexts, SearchStore &s) {
    // Keys view the words' own characters, which never move.
    QHash<QStringView, quint32> firstSeen;
    std::vector<quint32> seenWords; // per part, in first-seen numbers
    s.partWords.start.assign(1, 0);
    s.partWords.start.reserve(partTexts.size() + 1);
    for (const QString &text : partTexts) {
        forEachFoldedToken(text, [&](QStringView w) {
            auto it = firstSeen.constFind(w);
            if (it == firstSeen.constEnd()) {
                s.words.append(w.toString());
                it = firstSeen.insert(QStringView(s.words.last()), quint32(s.words.size() - 1));
            }
            seenWords.push_back(*it);
        });
        s.partWords.start.push_back(quint32(seenWords.size()));
    }
    std::vector<quint32> order(s.words.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](quint32 a, quint32 b) { return s.words[a] < s.words[b]; });
    std::vector<quint32> renumber(order.size());
    QStringList sorted;
    sorted.reserve(order.size());
    for (quint32 i = 0; i < order.size(); ++i) {
        renumber[order[i]] = i;
        sorted.append(s.words[order[i]]);
    }
    s.words = sorted;
    s.partWords.items.resize(seenWords.size());
    for (std::size_t i = 0; i < seenWords.size(); ++i)
        s.partWords.items[i] = renumber[seenWords[i]];

    s.wordKey.resize(s.words.size());
    for (qsizetype w = 0; w < s.words.size(); ++w) {
        s.wordKey[w] = packedPhoneticKey(s.words[w]);
        if (s.wordKey[w])
            s.keyWords.emplace_back(s.wordKey[w], quint32(w));
    }
    std::sort(s.keyWords.begin(), s.keyWords.end());

    std::vector<std::pair<quint32, quint32>> pairs;
    pairs.reserve(s.partWords.items.size());
    for (quint32 p = 0; p < quint32(partTexts.size()); ++p) {
        const quint32 *b = s.partWords.begin(p), *e = s.partWords.end(p);
        for (const quint32 *w = b; w != e; ++w)
            if (std::find(b, w, *w) == w) // each word of a part once
                pairs.emplace_back(*w, p);
    }
    s.wordParts = detail::listsFromPairs(s.words.size(), pairs);
}

// Each record's place in its kind: its parts in French order (the same
// collation as the index's sorted lists), then the file order.
void buildDisplayOrder(const QStringList &partTexts, SearchStore &s) {
    const QCollator collator = SortedList::collator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(partTexts.size());
    for (const QString &t : partTexts)
        keys.push_back(collator.sortKey(t));
    std::vector<quint32> byText(partTexts.size());
    std::iota(byText.begin(), byText.end(), 0u);
    std::sort(byText.begin(), byText.end(),
              [&](quint32 a, quint32 b) { return keys[a].compare(keys[b]) < 0; });
    // Texts that compare equal share a rank.
    std::vector<quint32> rank(partTexts.size());
    for (std::size_t i = 0, r = 0; i < byText.size(); ++i) {
        if (i > 0 && keys[byText[i - 1]].compare(keys[byText[i]]) != 0)
            ++r;
        rank[byText[i]] = quint32(r);
    }

    // Per kind, a stable counting sort by each part's rank, last part
    // first: the records end in order of their ranks, file order on ties.
    // The passes go back and forth between the kind's own slice of
    // displayOrder and one spare list (fresh pages cost: no third list).
    const quint32 rankCount = byText.empty() ? 0 : rank[byText.back()] + 1;
    std::vector<quint32> counts(rankCount + 1);
    s.displayOrder.resize(s.kindStart[kRecordKinds]);
    quint32 largest = 0;
    for (int k = 0; k < kRecordKinds; ++k)
        largest = std::max(largest, s.kindStart[k + 1] - s.kindStart[k]);
    std::vector<quint32> spare(largest);
    for (int k = 0; k < kRecordKinds; ++k) {
        const int width = SearchStore::partsPerRecord[k];
        const quint32 n = s.kindStart[k + 1] - s.kindStart[k];
        const quint32 *parts = s.recordParts[k].data();
        quint32 *own = s.displayOrder.data() + s.kindStart[k];
        // The last pass must leave the records in spare.
        const quint32 *from = nullptr; // the first pass takes them in file order
        quint32 *to = width % 2 ? spare.data() : own;
        for (int i = width - 1; i >= 0; --i) {
            std::fill(counts.begin(), counts.end(), 0);
            for (quint32 r = 0; r < n; ++r)
                ++counts[rank[parts[qsizetype(r) * width + i]] + 1];
            std::partial_sum(counts.begin(), counts.end(), counts.begin());
            for (quint32 at = 0; at < n; ++at) {
                const quint32 r = from ? from[at] : at;
                to[counts[rank[parts[qsizetype(r) * width + i]]]++] = r;
            }
            from = to;
            to = to == own ? spare.data() : own;
        }
        for (quint32 place = 0; place < n; ++place)
            own[from[place]] = place;
    }
}

} // namespace

SearchIndex::SearchIndex() : m_store(std::make_shared<SearchStore>()) {}

SearchIndex SearchIndex::build(const IndexData &data) {
    auto store = std::make_shared<SearchStore>();
    SearchStore &s = *store;
    s.names = data.tsN4;
    s.complements = data.tsN5;
    s.registers = data.ChargeN02;
    s.regionNames = data.regionNames;
    s.communities = data.tsO1;
    s.rubrics = data.tsO2;
    s.towns = data.tsO3;
    const TextList *levels[6] = {&data.tsL1, &data.tsL2, &data.tsL3,
                                 &data.tsL4, &data.tsL5, &data.tsL6};
    for (int i = 0; i < 6; ++i)
        s.classLevels[i] = *levels[i];
    buildTargets(data, s);

    const quint32 counts[kRecordKinds] = {quint32(data.tsN4.size()), quint32(data.TabO01.size()),
                                          quint32(data.TabL01.size())};
    for (int k = 0; k < kRecordKinds; ++k)
        s.kindStart[k + 1] = s.kindStart[k] + counts[k];

    PartTable parts;
    const TextList *fields[kRecordKinds][6] = {{&s.names, &s.complements},
                                               {&s.communities, &s.rubrics, &s.towns},
                                               {&s.classLevels[0], &s.classLevels[1],
                                                &s.classLevels[2], &s.classLevels[3],
                                                &s.classLevels[4], &s.classLevels[5]}};
    for (int k = 0; k < kRecordKinds; ++k) {
        const int width = SearchStore::partsPerRecord[k];
        s.recordParts[k].reserve(qsizetype(counts[k]) * width);
        for (quint32 r = 0; r < counts[k]; ++r) {
            for (int f = 0; f < width; ++f) {
                // Lists shorter than their file (not loaded) give empty fields.
                const TextList &list = *fields[k][f];
                const bool has = r < list.size();
                s.recordParts[k].push_back(parts.partOf(has ? list.view(r) : QStringView(),
                                                        [&] { return list.value(r); }));
            }
        }
    }

    buildWords(parts.texts(), s);

    // Per part, the records using it, counted then filled; a part without
    // words leads nowhere.
    detail::Lists &used = s.partRecords;
    used.start.assign(parts.texts().size() + 1, 0);
    for (int k = 0; k < kRecordKinds; ++k)
        for (const quint32 p : s.recordParts[k])
            if (s.partWords.size(p) > 0)
                ++used.start[p + 1];
    std::partial_sum(used.start.begin(), used.start.end(), used.start.begin());
    used.items.resize(used.start.back());
    std::vector<quint32> next(used.start.begin(), used.start.end() - 1);
    for (int k = 0; k < kRecordKinds; ++k) {
        const int width = SearchStore::partsPerRecord[k];
        const std::vector<quint32> &rp = s.recordParts[k];
        for (std::size_t i = 0; i < rp.size(); ++i)
            if (s.partWords.size(rp[i]) > 0)
                used.items[next[rp[i]]++] = s.kindStart[k] + quint32(i / width);
    }

    buildDisplayOrder(parts.texts(), s);

    SearchIndex index;
    index.m_store = std::move(store);
    return index;
}

qsizetype SearchIndex::wordCount() const {
    return m_store->words.size();
}

// ---------------------------------------------------------------- find

namespace {

// One distinct query word and where it leads.
struct QueryWord {
    QString text;
    quint32 first = 0, last = 0; // the words it begins: [first, last)
    quint32 key = 0;             // phonetic key, 0 for none
    const std::pair<quint32, quint32> *soundsBegin = nullptr, *soundsEnd = nullptr;
    std::vector<quint32> parts; // parts it reaches, each once
    quint64 cost = 0;           // records behind those parts
};

// A hit while sorting: level, place in its kind's order, record number.
constexpr int kPlaceShift = 31;
constexpr quint64 kRecordBits = (quint64(1) << kPlaceShift) - 1;

} // namespace

SearchResults SearchIndex::find(const QString &query) const {
    SearchResults results;
    results.m_store = m_store;
    const SearchStore &s = *m_store;

    const QStringList tokens = foldedTokens(query);
    if (tokens.isEmpty())
        return results;

    // The distinct words: "each query word" asks nothing more of a repeat.
    std::vector<QueryWord> q;
    std::vector<int> slotOf; // per token, its distinct word
    for (const QString &t : tokens) {
        auto it = std::find_if(q.begin(), q.end(), [&](const QueryWord &w) { return w.text == t; });
        if (it == q.end()) {
            q.emplace_back();
            q.back().text = t;
            it = q.end() - 1;
        }
        slotOf.push_back(int(it - q.begin()));
    }
    const int maskWords = int((q.size() + 63) / 64);
    const qsizetype partCount = s.partWords.count();
    std::vector<quint64> prefixMask(partCount * maskWords), soundMask(partCount * maskWords);

    for (std::size_t i = 0; i < q.size(); ++i) {
        QueryWord &w = q[i];
        const auto lo = std::lower_bound(s.words.cbegin(), s.words.cend(), w.text);
        const auto hi = std::partition_point(
            lo, s.words.cend(), [&](const QString &x) { return x.startsWith(w.text); });
        w.first = quint32(lo - s.words.cbegin());
        w.last = quint32(hi - s.words.cbegin());
        w.key = packedPhoneticKey(w.text);
        if (w.key) {
            const auto range =
                std::equal_range(s.keyWords.data(), s.keyWords.data() + s.keyWords.size(),
                                 std::pair<quint32, quint32>(w.key, 0),
                                 [](const auto &a, const auto &b) { return a.first < b.first; });
            w.soundsBegin = range.first;
            w.soundsEnd = range.second;
        }
        const qsizetype slot = qsizetype(i / 64);
        const quint64 bit = quint64(1) << (i % 64);
        const auto reach = [&](quint32 word, std::vector<quint64> &mask) {
            for (const quint32 *p = s.wordParts.begin(word); p != s.wordParts.end(word); ++p) {
                quint64 &m = mask[*p * maskWords + slot];
                if (m & bit)
                    continue;
                if (!(prefixMask[*p * maskWords + slot] & bit) &&
                    !(soundMask[*p * maskWords + slot] & bit)) {
                    w.parts.push_back(*p);
                    w.cost += s.partRecords.size(*p);
                }
                m |= bit;
            }
        };
        for (quint32 word = w.first; word < w.last; ++word)
            reach(word, prefixMask);
        for (auto k = w.soundsBegin; k != w.soundsEnd; ++k)
            if (k->second < w.first || k->second >= w.last)
                reach(k->second, soundMask);
        if (w.parts.empty())
            return results; // a word nothing answers: no record has them all
    }

    // The exact level needs every token to be a whole indexed word.
    std::vector<qint64> exactWords;
    for (int slot : slotOf) {
        const QueryWord &w = q[slot];
        const bool whole = w.first < w.last && s.words[w.first] == w.text;
        exactWords.push_back(whole ? qint64(w.first) : -1);
    }
    const bool exactPossible =
        std::find(exactWords.begin(), exactWords.end(), -1) == exactWords.end();

    std::vector<quint64> full(maskWords, ~quint64(0));
    if (q.size() % 64)
        full.back() = (quint64(1) << (q.size() % 64)) - 1;

    // The records of the rarest word's parts are the only candidates.
    const QueryWord &rarest = *std::min_element(
        q.begin(), q.end(), [](const QueryWord &a, const QueryWord &b) { return a.cost < b.cost; });
    std::vector<quint8> seen(s.kindStart[kRecordKinds]);
    std::array<std::vector<quint64>, kRecordKinds> found;
    // SoundsLike hits only: (record, the record's word that answered).
    std::array<std::vector<std::pair<quint32, qint32>>, kRecordKinds> soundWords;
    for (int k = 0; k < kRecordKinds; ++k)
        found[k].reserve(std::min<quint64>(rarest.cost, s.kindStart[k + 1] - s.kindStart[k]));
    std::vector<quint64> words(maskWords); // query words a record's words begin with

    for (const quint32 part : rarest.parts) {
        for (const quint32 *r = s.partRecords.begin(part); r != s.partRecords.end(part); ++r) {
            const quint32 record = *r;
            if (seen[record])
                continue;
            seen[record] = 1;
            const RecordKind kind = s.kindOf(record);
            const int k = int(kind);
            const quint32 *parts = s.partsOf(record, kind);
            bool all = true, allFirst = true, allWords = true;
            for (int m = 0; m < maskWords; ++m) {
                quint64 f = 0, a = 0, snd = 0;
                for (int i = 0; i < SearchStore::partsPerRecord[k]; ++i) {
                    const quint64 pm = prefixMask[parts[i] * maskWords + m];
                    if (i < SearchStore::firstField[k])
                        f |= pm;
                    a |= pm;
                    snd |= soundMask[parts[i] * maskWords + m];
                }
                words[m] = a;
                allFirst = allFirst && f == full[m];
                allWords = allWords && a == full[m];
                all = all && (a | snd) == full[m];
            }
            if (!all)
                continue;

            MatchLevel level = MatchLevel::SoundsLike;
            qint32 token = -1;
            if (allFirst) {
                level = MatchLevel::Words;
                if (exactPossible) {
                    std::size_t t = 0;
                    bool same = true;
                    for (int i = 0; same && i < SearchStore::firstField[k]; ++i)
                        for (const quint32 *w = s.partWords.begin(parts[i]);
                             same && w != s.partWords.end(parts[i]); ++w)
                            same = t < exactWords.size() && qint64(*w) == exactWords[t++];
                    if (same && t == exactWords.size())
                        level = MatchLevel::Exact;
                }
            } else if (allWords) {
                level = MatchLevel::Anywhere;
            } else {
                // The record's word that answered the first query word
                // found by its sound only.
                for (std::size_t i = 0; i < q.size() && token < 0; ++i) {
                    if (words[i / 64] & (quint64(1) << (i % 64)))
                        continue;
                    for (int p = 0; token < 0 && p < SearchStore::partsPerRecord[k]; ++p)
                        for (const quint32 *w = s.partWords.begin(parts[p]);
                             w != s.partWords.end(parts[p]); ++w)
                            if (s.wordKey[*w] == q[i].key) {
                                token = qint32(*w);
                                break;
                            }
                }
            }
            const quint32 local = record - s.kindStart[k];
            found[k].push_back(quint64(level) << 62 |
                               quint64(s.displayOrder[record]) << kPlaceShift | local);
            if (token >= 0)
                soundWords[k].emplace_back(local, token);
        }
    }

    for (int k = 0; k < kRecordKinds; ++k) {
        std::vector<quint64> &f = found[k];
        std::sort(f.begin(), f.end());
        std::vector<std::pair<quint32, qint32>> &bySound = soundWords[k];
        std::sort(bySound.begin(), bySound.end());
        QList<SearchHit> &hits = results.m_sections[k].hits;
        hits.resize(qsizetype(f.size()));
        for (std::size_t i = 0; i < f.size(); ++i) {
            SearchHit &h = hits[qsizetype(i)];
            h.m_store = &s;
            const quint32 record = quint32(f[i] & kRecordBits);
            h.m_record = record;
            h.m_level = quint32(f[i] >> 62);
            h.m_kind = quint32(k);
            if (MatchLevel(h.m_level) == MatchLevel::SoundsLike) {
                const auto at = std::lower_bound(bySound.begin(), bySound.end(),
                                                 std::pair<quint32, qint32>(record, -1));
                h.m_token = at != bySound.end() && at->first == record ? at->second : -1;
            }
        }
    }
    return results;
}

} // namespace orvanel
