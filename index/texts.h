#pragma once
// Texts the index puts into lists and labels; shown to the user as they stand.

namespace orvanel::texts {

inline constexpr char16_t kAllRegions[] = u"Toutes les régions";
inline constexpr char16_t kRubricsSuffix[] = u" rubrique(s)";

// The splash's line while a start-up fetch waits.
inline constexpr char16_t kServerSlowToAnswer[] = u"Le serveur tarde à répondre…";
inline constexpr char16_t kServerSlow[] = u"Le serveur répond lentement…";

} // namespace orvanel::texts
