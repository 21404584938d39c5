#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

namespace orvanel {

namespace detail {
// The folded form of one code point past ASCII: its characters, " " for a
// separator, empty for a combining mark (dropped without splitting a word).
QStringView foldNonAscii(char32_t codePoint, QString &scratch);
} // namespace detail

// Calls onWord(QStringView) with each folded word of text, in order. The query
// and every searched field go through the same folding, so that they meet:
// Unicode NFD with the combining marks dropped, lower case, œ -> oe,
// æ -> ae, ß -> ss; any character that is not a letter or a digit ends a
// word ("d'Aubigné" gives "d" and "aubigne", "¤" splits too). The view
// holds until onWord returns.
template <typename OnWord> void forEachFoldedToken(QStringView text, OnWord &&onWord) {
    QString word;
    QString scratch;
    const auto flush = [&] {
        if (!word.isEmpty()) {
            onWord(QStringView(word));
            word.resize(0);
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
                word += QChar(c);
            else if (c >= u'A' && c <= u'Z')
                word += QChar(char16_t(c + 32));
            else
                flush();
            continue;
        }
        char32_t codePoint = c;
        if (QChar::isSurrogate(c)) {
            if (!QChar::isHighSurrogate(c) || i + 1 >= text.size() ||
                !text[i + 1].isLowSurrogate()) {
                flush(); // a lone half of a pair is no letter
                continue;
            }
            codePoint = QChar::surrogateToUcs4(c, text[++i].unicode());
        }
        for (const QChar f : detail::foldNonAscii(codePoint, scratch)) {
            if (f == u' ')
                flush();
            else
                word += f;
        }
    }
    flush();
}

// The folded words of text.
QStringList foldedTokens(QStringView text);

} // namespace orvanel
