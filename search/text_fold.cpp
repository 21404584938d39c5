#include "search/text_fold.h"

#include <array>

namespace orvanel {

namespace {

void appendFolded(char32_t u, QString &out) {
    if (u == U'œ')
        out += QLatin1String("oe");
    else if (u == U'æ')
        out += QLatin1String("ae");
    else if (u == U'ß')
        out += QLatin1String("ss");
    else if (QChar::isLetter(u) || QChar::isDigit(u))
        out += QString::fromUcs4(&u, 1);
    else
        out += QLatin1Char(' ');
}

// NFD, marks dropped, then lower case: lowering after the decomposition
// keeps a mark that lowering brings back (İ -> i + dot) out of the word.
QString foldCodePoint(char32_t codePoint) {
    QString out;
    const QString nfd = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_D);
    for (const char32_t u : nfd.toUcs4()) {
        if (QChar::isMark(u))
            continue;
        for (const char32_t l : QString::fromUcs4(&u, 1).toLower().toUcs4())
            if (!QChar::isMark(l))
                appendFolded(l, out);
    }
    return out;
}

// Latin, IPA and the combining marks: nearly every character of the index.
constexpr char32_t kTableEnd = 0x370;

const std::array<QString, kTableEnd> &foldTable() {
    static const std::array<QString, kTableEnd> table = [] {
        std::array<QString, kTableEnd> t;
        for (char32_t c = 0x80; c < kTableEnd; ++c)
            t[c] = foldCodePoint(c);
        return t;
    }();
    return table;
}

} // namespace

namespace detail {

QStringView foldNonAscii(char32_t codePoint, QString &scratch) {
    if (codePoint < kTableEnd)
        return foldTable()[codePoint];
    scratch = foldCodePoint(codePoint);
    return scratch;
}

} // namespace detail

QStringList foldedTokens(QStringView text) {
    QStringList tokens;
    forEachFoldedToken(text, [&](QStringView t) { tokens.append(t.toString()); });
    return tokens;
}

} // namespace orvanel
