#pragma once
// Captions of the main window, shown as they stand.
#include "ui/failure.h"

#include <QString>

namespace orvanel::captions {

inline constexpr char16_t kDesignCaption[] = u"ORVANEL - ACCES AUX BASES DE DONNEES";
inline constexpr char16_t kCaption[] = u"ORVANEL";
inline constexpr char16_t kNamesViewButton[] = u"Régions / Registres / Noms";
inline constexpr char16_t kClassesViewButton[] = u"Classements";
inline constexpr char16_t kCommunitiesViewButton[] = u"Personnes morales";
inline constexpr char16_t kContactLine[] = u"Contact : équipe Orvanel";
inline constexpr char16_t kCopyrightLine[] = u"© 2026 Projet Orvanel";

// The three view buttons of both screens' bars, names first.
inline const QString (&viewButtonCaptions())[3] {
    static const QString captions[3] = {QString::fromUtf16(kNamesViewButton),
                                        QString::fromUtf16(kClassesViewButton),
                                        QString::fromUtf16(kCommunitiesViewButton)};
    return captions;
}

} // namespace orvanel::captions
