#pragma once
// Texts the index puts into lists and labels; shown to the user as they stand.

namespace orvanel::texts {

inline constexpr char16_t kAllRegions[] = u"Toutes les régions";
inline constexpr char16_t kRubricsSuffix[] = u" rubrique(s)";

} // namespace orvanel::texts
