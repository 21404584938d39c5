#pragma once
// Texts the index load shows the user, as they stand.

namespace orvanel::texts {

// The splash's line while a start-up fetch waits.
inline constexpr char16_t kServerSlowToAnswer[] = u"Le serveur tarde à répondre…";
inline constexpr char16_t kServerSlow[] = u"Le serveur répond lentement…";

} // namespace orvanel::texts
