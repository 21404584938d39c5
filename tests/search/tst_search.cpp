// The name search over small indexes built by the index's own parsers.
#include "index/index_parsers.h"
#include "search/french_phonetic.h"
#include "search/search_index.h"
#include "search/text_fold.h"

#include <QTest>

using namespace orvanel;

namespace {

// One name line of a register: the register it belongs to, the name and its complement.
struct Name {
    QString registerCode; // three characters
    QString name;
    QString complement;
};

// Builds index data through the index's own parsers, in order: two regions with one register each,
// then the name lines, then the raw combination and classification rows. TabO01 and TabL01 must be
// filled before parseCombinations and parseClassEntries, which read them from the data.
IndexData makeIndex(const QList<Name> &names, const QStringList &combinations = {},
                    const QStringList &classRows = {}) {
    IndexData data;
    // Each region is a three-letter code followed by its name. Each register is its region's code,
    // its own three-character code and then its title, so A01 belongs to ALS and B02 to BRE.
    parseRegions({"ALSAlsace", "BREBretagne"}, data);
    parseRegisters({"ALSA01Registre d'Alsace, tome 1", "BREB02Registre de Bretagne, tome 1"}, data);
    QStringList lines;
    for (const Name &n : names)
        lines.append(QStringLiteral("XXX") + n.registerCode + QStringLiteral("PL00000001") +
                     n.name + QStringLiteral("¤") + n.complement);
    parseNameEntries(lines, data);
    data.TabO01 = combinations;
    parseCombinations(data);
    data.TabL01 = classRows;
    parseClassEntries(data);
    return data;
}

// Names entries j = 0, 1, ... as the register files list them.
const QList<Name> kNames = {
    {"A01", "Jean Dupont", "marchand drapier"},      // 0
    {"A01", "Pierre Dupond", "bourgeois de Paris"},  // 1
    {"A01", "jean dupont", ""},                      // 2
    {"B02", "Marie Dumont", "veuve de Jean Dupont"}, // 3
    {"B02", "Anne Thibault", "dame de Surimeau"},    // 4
    {"B02", "Agnès d'Aubigné", "marchande lingère"}, // 5
    {"B02", "Claude Cœur", "maître boucher"},        // 6
    {"ZZZ", "Louis Martin", "notaire royal"},        // 7: a register no list knows
    {"A01", "JEAN DUPONT", "Avocat"},                // 8
    {"A01", "Jean Dupont", "avocat"},                // 9: same text as 8 but for case
    {"A01", "Jean-Baptiste Dupontel", ""},           // 10
    {"A01", "Jean Dupond", ""},                      // 11
};

// Each row has three ¤-separated fields: a community, a rubric and a third text that may be empty.
// Rows 0 and 3 name the same community but for case, and row 5 starts with an accented capital.
const QStringList kCombinations = {
    "Paris¤Merciers¤Paris, Saint-Denis", // 0
    "Rouen¤Merciers¤Rouen",              // 1
    "Saint-Malo¤Marchands drapiers¤",    // 2
    "paris¤Bouchers¤Montmartre",         // 3
    "Amiens¤Merciers¤",                  // 4
    "Évreux¤Merciers¤",                  // 5
};

// Each row has six ¤-separated fields, ending in empty ones. Rows 2 and 3 share their first field
// and differ in the second.
const QStringList kClassRows = {
    "Noblesse¤Chevaliers¤Azur¤Lion¤¤",                 // 0
    "Corps de métiers¤Drapiers¤Gueules¤Croix¤Étoile¤", // 1
    "Clergé¤Abbés¤¤¤¤",                                // 2
    "Clergé¤Abbesses¤Azur¤¤¤",                         // 3
};

// Every hit as "kind level line", in order, sections in order.
QStringList describe(const SearchResults &results) {
    // Flattens the results to strings such as "nom exact 2", so that a whole result list is
    // compared in one QCOMPARE; the number is the entry's index in its source list.
    QStringList lines;
    for (const SearchSection &section : results.sections())
        for (const SearchHit &hit : section.hits)
            lines.append(kindName(hit.kind()) + QLatin1Char(' ') + levelName(hit.level()) +
                         QLatin1Char(' ') + QString::number(hit.target().line));
    return lines;
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT

private slots:
    // Folding lowercases, removes accents, expands œ, æ and ß, and splits on every other character
    // that is not a letter or a digit. This includes ¤, apostrophes, symbols and any character
    // stored as a surrogate pair.
    void folding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("accents and case") << "Jean LEFÈVRE" << QStringList{"jean", "lefevre"};
        QTest::newRow("apostrophe splits") << "d'Aubigné" << QStringList{"d", "aubigne"};
        QTest::newRow("oe ligature") << "Cœur ŒILLET" << QStringList{"coeur", "oeillet"};
        QTest::newRow("ae ligature") << "Lætitia CÆSAR" << QStringList{"laetitia", "caesar"};
        QTest::newRow("sharp s") << "Straße GROẞ" << QStringList{"strasse", "gross"};
        QTest::newRow("field separator")
            << "Paris¤Merciers¤Rouen" << QStringList{"paris", "merciers", "rouen"};
        QTest::newRow("hyphen and punctuation")
            << "Jean-Baptiste, dit « Sans-Souci » !"
            << QStringList{"jean", "baptiste", "dit", "sans", "souci"};
        QTest::newRow("digits stay, symbols split")
            << "Hôtel-Dieu n° 2" << QStringList{"hotel", "dieu", "n", "2"};
        // U+0301 is a combining acute accent: it is dropped without breaking the word, so é
        // written as two code points folds like the single one.
        QTest::newRow("combining mark, no split") << "e\u0301cu" << QStringList{"ecu"};
        // Letters beyond Latin are kept, lowercased and without their accent.
        QTest::newRow("past Latin") << "Ωμέγα" << QStringList{"ωμεγα"};
        QTest::newRow("character past 16 bits splits") << "a\U0001F600b" << QStringList{"a", "b"};
        QTest::newRow("lone surrogate splits")
            << QString("a") + QChar(0xD800) + "b" << QStringList{"a", "b"};
        QTest::newRow("separators only") << " ¤ -' , " << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void folding() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(foldedTokens(text), words);
    }

    // Spellings of one name that must meet, and names that must not.
    void phonetic_data() {
        QTest::addColumn<QStringList>("spellings");
        QTest::addColumn<bool>("alike");
        QTest::newRow("Dupont") << QStringList{"Dupont", "Dupond", "Dupon"} << true;
        QTest::newRow("Thibault") << QStringList{"Thibault", "Thibaut", "Thibaud", "Tibaut"}
                                  << true;
        QTest::newRow("Renault") << QStringList{"Renault", "Renaud", "Renaut"} << true;
        QTest::newRow("Philippe") << QStringList{"Philippe", "Filippe", "Phillipe"} << true;
        QTest::newRow("Lefèvre") << QStringList{"Lefèvre", "Lefebvre", "Lefeuvre"} << true;
        QTest::newRow("Gauthier") << QStringList{"Gauthier", "Gautier"} << true;
        QTest::newRow("Fouquet") << QStringList{"Fouquet", "Fouquay"} << true;
        QTest::newRow("Dupont / Dumont") << QStringList{"Dupont", "Dumont"} << false;
        QTest::newRow("Renaud / Arnaud") << QStringList{"Renaud", "Arnaud"} << false;
        QTest::newRow("Martin / Marin") << QStringList{"Martin", "Marin"} << false;
    }
    void phonetic() {
        QFETCH(QStringList, spellings);
        QFETCH(bool, alike);
        // The keys.
        for (const QString &a : spellings) {
            // Each spelling is folded first, and only its first word is given a key.
            const QString key = frenchPhoneticKey(foldedTokens(a).value(0));
            QVERIFY2(!key.isEmpty(), qPrintable(a));
            for (const QString &b : spellings) {
                if (a == b)
                    continue;
                const QString other = frenchPhoneticKey(foldedTokens(b).value(0));
                // When alike, every pair of keys must be equal; when not, every pair must differ.
                QVERIFY2((key == other) == alike,
                         qPrintable(a + " " + key + " / " + b + " " + other));
            }
        }
        // The search: each spelling, as a query, finds every other as a name.
        QList<Name> names;
        for (const QString &s : spellings)
            names.append({"A01", s, ""});
        // Every spelling goes into one index as its own name line under register A01.
        const SearchIndex index = SearchIndex::build(makeIndex(names));
        for (qsizetype i = 0; i < spellings.size(); ++i) {
            const SearchResults found = index.find(spellings[i]);
            QStringList lines;
            for (const SearchHit &h : found.section(RecordKind::Name).hits) {
                lines.append(h.fields().value(0));
                // Each hit found by sound names its own word.
                const QString own = foldedTokens(h.field(0)).value(0);
                // Only a sounds-like hit reports the word it matched, folded; hits at any other
                // level report an empty string.
                QCOMPARE(h.matchedToken(), h.level() == MatchLevel::SoundsLike ? own : QString());
            }
            // When alike, each query finds every spelling; when not, it finds only itself. Both
            // lists are sorted because their order is not tested here.
            QStringList expected = alike ? spellings : QStringList{spellings[i]};
            std::sort(lines.begin(), lines.end());
            std::sort(expected.begin(), expected.end());
            QCOMPARE(lines, expected);
        }
    }

    void phoneticKeys_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("key");
        // Soundex2 as published, where the adaptations do not apply.
        QTest::newRow("Dupont") << "dupont"
                                << "DPN";
        QTest::newRow("Philippe") << "philippe"
                                  << "FLP";
        QTest::newRow("Gauthier") << "gauthier"
                                  << "KTR";
        QTest::newRow("Arnaud keeps its a") << "arnaud"
                                            << "ARN";
        QTest::newRow("kept to four") << "montmorency"
                                      << "MNTM";
        // Too short, or not only letters: no key.
        QTest::newRow("two letters") << "du"
                                     << "";
        QTest::newRow("digit") << "louis14"
                               << "";
        QTest::newRow("past a to z") << "ωμεγα"
                                     << "";
    }
    void phoneticKeys() {
        QFETCH(QString, word);
        QFETCH(QString, key);
        QCOMPARE(frenchPhoneticKey(word), key);
        // packedPhoneticKey is non-zero exactly when the text key exists, so zero stands for no
        // key.
        QCOMPARE(packedPhoneticKey(word) != 0, !key.isEmpty());
    }

    // Every hit of a query over the fixture, in the order given.
    void find_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("every level, then French order, then file order")
            << "jean dupont"
            << QStringList{// exact: "jean dupont" with an empty complement, then the two
                           // "avocat" (8 before 9: the case does not count), then "marchand"
                           "nom exact 2", "nom exact 8",   "nom exact 9",      "nom exact 0",
                           "nom mots 10", "nom partout 3", "nom phonetique 11"};
        QTest::newRow("words in another order are no exact match")
            << "dupont jean"
            << QStringList{"nom mots 2",  "nom mots 8",    "nom mots 9",       "nom mots 0",
                           "nom mots 10", "nom partout 3", "nom phonetique 11"};
        // Name 11 leads because dupond sorts before dupont. Since every prefix is found, 11 is a
        // word hit here, not a sound hit.
        QTest::newRow("prefixes") << "je dup"
                                  << QStringList{"nom mots 11",  "nom mots 2", "nom mots 8",
                                                 "nom mots 9",   "nom mots 0", "nom mots 10",
                                                 "nom partout 3"};
        // drapier starts "drapiers" in the combination's second field, which makes it a partout
        // hit. A classification's fields all count as its main field, so the same word is a mots
        // hit there.
        QTest::newRow("sections in order, one level each")
            << "drapier"
            << QStringList{"nom partout 0", "communaute partout 2", "classement mots 1"};
        QTest::newRow("level before collation")
            << "saint" << QStringList{"communaute mots 2", "communaute partout 0"};
        // É sorts as E, so Évreux falls between Amiens and Paris rather than after all the plain
        // letters.
        QTest::newRow("French collation: accent among the plain letters")
            << "merciers"
            << QStringList{"communaute partout 4", "communaute partout 5", "communaute partout 0",
                           "communaute partout 1"};
        // Combinations 3 and 0 tie on their first field once case is set aside, so the second
        // field orders them: Bouchers before Merciers. Name 1 is a partout hit through its
        // complement.
        QTest::newRow("equal communities but for case: the rubric decides")
            << "PARIS" << QStringList{"nom partout 1", "communaute exact 3", "communaute exact 0"};
        // Row 2 is exact because its other fields are empty. Row 3 is a word hit because abbes
        // starts abbesses.
        QTest::newRow("classification levels are one field")
            << "clergé abbés" << QStringList{"classement exact 2", "classement mots 3"};
        QTest::newRow("classifications in French order")
            << "azur" << QStringList{"classement mots 3", "classement mots 0"};
        // Words taken from fields 0 and 3 of one row still make a mots hit.
        QTest::newRow("across levels of a classification")
            << "noblesse lion" << QStringList{"classement mots 0"};
        QTest::newRow("accents and ligature in the query")
            << "AGNÈS D'AUBIGNE" << QStringList{"nom exact 5"};
        QTest::newRow("ligature in the record") << "coeur" << QStringList{"nom mots 6"};
        QTest::newRow("sounds like") << "Tibaut" << QStringList{"nom phonetique 4"};
        // A word under three letters gets no phonetic key, as phoneticKeys shows, and no word here
        // starts with ti.
        QTest::newRow("no sound match under three letters") << "ti" << QStringList{};
        // jean alone would match many entries, but xyz matches none, so there is no hit at all.
        QTest::newRow("one word missing") << "jean xyz" << QStringList{};
        QTest::newRow("no hit") << "xyzzy" << QStringList{};
        QTest::newRow("empty query") << "" << QStringList{};
        QTest::newRow("separators only") << " ¤ -' , " << QStringList{};
    }
    void find() {
        QFETCH(QString, query);
        QFETCH(QStringList, hits);
        const SearchIndex index = SearchIndex::build(makeIndex(kNames, kCombinations, kClassRows));
        const SearchResults results = index.find(query);
        QCOMPARE(describe(results), hits);
        // count() totals the hits across all sections.
        QCOMPARE(results.count(), hits.size());
        QCOMPARE(results.isEmpty(), hits.isEmpty());
    }

    void sectionsAlwaysThreeInOrder() {
        const SearchIndex index = SearchIndex::build(makeIndex(kNames, kCombinations, kClassRows));
        for (const QString &query : {QStringLiteral("drapier"), QString()}) {
            const SearchResults results = index.find(query);
            QStringList headings;
            for (const SearchSection &s : results.sections())
                headings.append(s.heading());
            const bool any = !query.isEmpty();
            // The three sections always come back in this order, and each heading carries its hit
            // count, even for an empty query where all of them read (0).
            QCOMPARE(headings, QStringList({any ? "Noms (1)" : "Noms (0)",
                                            any ? "Communautés (1)" : "Communautés (0)",
                                            any ? "Classements (1)" : "Classements (0)"}));
        }
    }

    // What a hit shows and opens.
    void hitContents_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("registerIndex");
        QTest::addColumn<int>("regionIndex");
        QTest::addColumn<QString>("matched");
        // A name hit adds its register's title and its region's name after the name and
        // complement, and it opens at its line with both indexes. The matched word is the folded
        // word found by sound.
        QTest::newRow("name, register and region")
            << "tibaut"
            << QStringList{"Anne Thibault", "dame de Surimeau", "Registre de Bretagne, tome 1",
                           "Bretagne"}
            << 4 << 1 << 1 << "thibault";
        // Register ZZZ is in no list, so its texts are empty and both indexes are -1.
        QTest::newRow("name of an unknown register")
            << "louis martin" << QStringList{"Louis Martin", "notaire royal", "", ""} << 7 << -1
            << -1 << "";
        // Combination and classification hits belong to no register or region, so both indexes are
        // -1. A classification shows all six fields, including the empty last one.
        QTest::newRow("combination")
            << "montmartre" << QStringList{"paris", "Bouchers", "Montmartre"} << 3 << -1 << -1
            << "";
        QTest::newRow("classification")
            << "etoile"
            << QStringList{"Corps de métiers", "Drapiers", "Gueules", "Croix", "Étoile", ""} << 1
            << -1 << -1 << "";
    }
    void hitContents() {
        QFETCH(QString, query);
        QFETCH(QStringList, fields);
        QFETCH(int, line);
        QFETCH(int, registerIndex);
        QFETCH(int, regionIndex);
        QFETCH(QString, matched);
        const SearchResults results =
            SearchIndex::build(makeIndex(kNames, kCombinations, kClassRows)).find(query);
        // The index is gone: the results keep its texts.
        QCOMPARE(results.count(), 1);
        // With exactly one hit, the loop leaves hit pointing at it, whichever section holds it.
        const SearchHit *hit = nullptr;
        for (const SearchSection &s : results.sections())
            if (!s.hits.isEmpty())
                hit = &s.hits.first();
        QCOMPARE(hit->fields(), fields);
        QCOMPARE(hit->fieldCount(), fields.size());
        const OpenTarget t = hit->target();
        QCOMPARE(t.kind, hit->kind());
        QCOMPARE(t.line, line);
        QCOMPARE(t.registerIndex, registerIndex);
        QCOMPARE(t.regionIndex, regionIndex);
        QCOMPARE(hit->matchedToken(), matched);
    }

    // More distinct query words than one machine word of flags holds.
    void longQuery() {
        // The words run from w0 to w69. The shorter list drops w69, the seventieth word, which
        // lies past the first 64.
        QStringList words;
        for (int i = 0; i < 70; ++i)
            words.append(QStringLiteral("w%1").arg(i));
        QStringList shorter = words;
        shorter.removeLast();
        const SearchIndex index = SearchIndex::build(
            makeIndex({{"A01", words.join(' '), ""}, {"A01", shorter.join(' '), ""}}));
        // The full query needs w69, which name 1 lacks, so name 0 is the only hit.
        QCOMPARE(describe(index.find(words.join(' '))), QStringList{"nom exact 0"});
        // The shorter query equals name 1 exactly. Name 0 matches it word by word, since it also
        // carries w69.
        QCOMPARE(describe(index.find(shorter.join(' '))),
                 QStringList({"nom exact 1", "nom mots 0"}));
    }

    void emptyIndex() {
        // A default-constructed index and an index built from empty data both return empty
        // results.
        QVERIFY(SearchIndex().find("jean").isEmpty());
        QVERIFY(SearchIndex::build(IndexData()).find("jean").isEmpty());
    }
};

QTEST_GUILESS_MAIN(SearchTest)
#include "tst_search.moc"
