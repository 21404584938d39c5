#pragma once
#include <QString>

// The captions and count texts of the three views, on both screens, as the
// user reads them.
namespace orvanel::texts {

// Selection-screen headers.
inline constexpr char16_t kNamesTitle[] = u"NOMS - REGISTRES A. G. FRANCE";
inline constexpr char16_t kClassesTitle[] = u"CLASSES - REGISTRES A. G. FRANCE";
inline constexpr char16_t kLegalPersonsTitle[] = u"COMMUNAUTES - REGISTRES A. G. FRANCE";

// Plate-screen filters.
inline constexpr char16_t kNamesPlateTitle[] = u"NOMS";
inline constexpr char16_t kClassesPlateTitle[] = u"CLASSES";
inline constexpr char16_t kLegalPersonsPlateTitle[] = u"COMMUNAUTES";

// Field captions.
inline constexpr char16_t kRegion[] = u"Région :";
inline constexpr char16_t kRegister[] = u"Registre :";
inline constexpr char16_t kName[] = u"Nom :";
inline constexpr char16_t kNames[] = u"Noms :";
inline constexpr char16_t kClass[] = u"Classe :";
inline constexpr char16_t kSubclass[] = u"Sous-classe :";
inline constexpr char16_t kChamp[] = u"Champ :";
inline constexpr char16_t kSort1[] = u"Tri 1 :";
inline constexpr char16_t kSort2[] = u"Tri 2 :";
inline constexpr char16_t kSort3[] = u"Tri 3 :";
inline constexpr char16_t kCommunity[] = u"Communauté :";
inline constexpr char16_t kRubric[] = u"Rubrique :";
inline constexpr char16_t kTowns[] = u"Villes :";

// Count labels before the load fills them.
inline constexpr char16_t kRegisterCountCaption[] = u"registre(s)";
inline constexpr char16_t kNameCountCaption[] = u"noms";
inline constexpr char16_t kSubclassCountCaption[] = u"sous-classe(s)";
inline constexpr char16_t kRubricCountCaption[] = u"rubriques(s)";

// List entries.
inline constexpr char16_t kAllRegisters[] = u"Tous les registres";
inline constexpr char16_t kAllRegions[] = u"Toutes les régions";

// Count labels once filled.
inline QString registerCountText(qsizetype count) {
    return QString::number(count) + QStringLiteral(" registre(s)");
}
inline QString oneRegisterText() {
    return QStringLiteral("1 registre");
}
inline QString nameCountText(qsizetype count) {
    return QString::number(count) + QStringLiteral(" noms");
}
// After the count in xlbO04 once filled ("2 rubrique(s)"), unlike the
// designer's kRubricCountCaption above.
inline constexpr char16_t kRubricCountSuffix[] = u" rubrique(s)";

} // namespace orvanel::texts
