#include "search/french_phonetic.h"

#include <string>

namespace orvanel {

namespace {

bool isVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

void replaceAll(std::string &s, const char *from, const char *to) {
    const std::string f(from), t(to);
    for (std::size_t at = s.find(f); at != std::string::npos; at = s.find(f, at + t.size()))
        s.replace(at, f.size(), t);
}

void replaceEnding(std::string &s, const char *from, const char *to) {
    const std::string f(from);
    if (s.size() >= f.size() && s.compare(s.size() - f.size(), f.size(), f) == 0)
        s.replace(s.size() - f.size(), f.size(), to);
}

bool replacePrefix(std::string &s, const char *from, const char *to) {
    const std::string f(from);
    if (s.compare(0, f.size(), f) != 0)
        return false;
    s.replace(0, f.size(), to);
    return true;
}

// Soundex2 (Frédéric Brouard's French adaptation of Soundex), on a lower-case
// word of a-z only. Three adaptations, each for a family name spelt several
// ways that plain Soundex2 keeps apart:
//  - a final "ault" is read "aut": the l of Thibault and Renault is silent
//    (plain: TBL against TB for Thibaut, RNL against RN for Renaud);
//  - "bv" is read "v": Lefebvre is said Lefèvre (plain: LFBV against LFVR);
//  - a final y goes like the others (plain keeps it after an a: Fouquay FKY
//    against FK for Fouquet).
// Step 9 collapses whole runs of a letter, not pairs only.
std::string soundex2(std::string w) {
    replaceEnding(w, "ault", "aut");
    replaceAll(w, "bv", "v");

    // 2. Hard c, g and q sounds become k.
    static const char *const hard[][2] = {{"gui", "ki"}, {"gue", "ke"}, {"ga", "ka"}, {"go", "ko"},
                                          {"gu", "k"},   {"ca", "ka"},  {"co", "ko"}, {"cu", "ku"},
                                          {"q", "k"},    {"cc", "k"},   {"ck", "k"}};
    for (const auto &r : hard)
        replaceAll(w, r[0], r[1]);

    // 3. Every vowel but y becomes a, except a leading one.
    for (std::size_t i = 1; i < w.size(); ++i)
        if (isVowel(w[i]))
            w[i] = 'a';

    // 4. Prefixes.
    static const char *const prefixes[][2] = {{"mac", "mcc"}, {"asa", "aza"}, {"kn", "nn"},
                                              {"pf", "ff"},   {"sch", "sss"}, {"ph", "ff"}};
    for (const auto &p : prefixes)
        if (replacePrefix(w, p[0], p[1]))
            break;

    // 5. h goes unless after c or s; 6. y goes unless after a (but at the end).
    std::string out;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char before = i > 0 ? w[i - 1] : '\0';
        if (w[i] == 'h' && before != 'c' && before != 's')
            continue;
        if (w[i] == 'y' && (before != 'a' || i + 1 == w.size()))
            continue;
        out += w[i];
    }

    // 7. One final a, t, d or s goes.
    if (!out.empty() && std::string("atds").find(out.back()) != std::string::npos)
        out.pop_back();

    // 8. Every a goes but a leading one; 9. runs of a letter shrink to one.
    std::string key;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == 'a' && i > 0)
            continue;
        if (!key.empty() && key.back() == out[i])
            continue;
        key += out[i];
    }

    // 10. The first four.
    key.resize(std::min<std::size_t>(key.size(), 4));
    return key;
}

bool keyable(QStringView word) {
    if (word.size() < 3)
        return false;
    for (const QChar c : word)
        if (c < u'a' || c > u'z')
            return false;
    return true;
}

std::string keyOf(QStringView word) {
    if (!keyable(word))
        return {};
    return soundex2(word.toLatin1().toStdString());
}

} // namespace

QString frenchPhoneticKey(QStringView foldedWord) {
    return QString::fromLatin1(keyOf(foldedWord)).toUpper();
}

quint32 packedPhoneticKey(QStringView foldedWord) {
    quint32 packed = 0;
    for (const char c : keyOf(foldedWord))
        packed = packed << 8 | quint8(c);
    return packed;
}

} // namespace orvanel
