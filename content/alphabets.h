#pragma once
// The substitution of the index files: position j of the coded alphabet
// stands for position j of the plain one. Key material shared with the
// content server; changing either string makes every index file unreadable.

namespace orvanel {

inline constexpr char16_t pAlphC[] =
    u"Ûu¤ÏÑåœÝOÉFVÇÀg/"
    u"1t4»ÙæR0#-êCnýŒüÌ+§sHíwÈEf_|=aéèÕÆWLÜd2p.XázNSöÁ$K%m?Î«ŠûØ8Z,DYQÃ&cÿ~Ÿ(j\\P\";@ï^"
    u"ùqyiâ37eÅ5äÍëÊ òhúBÓ){øÚroìIîó£ñA:ÄÂ6ôãÒxÔkMàßbl*çË9vÖJT'GõU";
inline constexpr char16_t pAlphV[] = u"ÆZA#ùâ¤*àËg "
                                     u"äÎVêHŠîXíLßbWhñ{xá4$s~B\\;r8tÝåd«õ2y^|ÀjãæuèÑ@Â/"
                                     u"ÅÏYÌ0C)EŸMûýúÄ:mìÉa§OnP3&w5ÿDÓÊÛvFüÚ6ó1ÁUøÈG+pRØçNï9Ãq."
                                     u"ò\"ô7»(%JS=é-ë?ÜIÕœkÒfÙÍ£,ÖQiKe_ŒTc'zlöÔÇo";

inline constexpr int kAlphabetLength = 155;
static_assert(sizeof(pAlphC) / sizeof(char16_t) == kAlphabetLength + 1);
static_assert(sizeof(pAlphV) / sizeof(char16_t) == kAlphabetLength + 1);

} // namespace orvanel
