/*
 * Builds the French citation text of a plate from its register label, code, name and complement,
 * then appends the day of consultation formatted through a French QLocale.
 */
#include "plates/plate_reference.h"

#include <QLocale>

namespace orvanel {

QString frenchDate(const QDate &day) {
    return QLocale(QLocale::French).toString(day, QStringLiteral("d MMMM yyyy"));
}

QString plateReference(const PlateEntry &plate, const QDate &day) {
    QString text = plate.registerLabel.isEmpty()
                       ? QStringLiteral("Planche ") + plate.code
                       : plate.registerLabel + QStringLiteral(", planche ") + plate.code;
    QString who = plate.name;
    // With an empty name the complement takes no leading comma: code 12, no register, complement
    // only gives "Planche 12 — <complement>. Consulté le …".
    if (!plate.complement.isEmpty())
        who += (who.isEmpty() ? QString() : QStringLiteral(", ")) + plate.complement;
    if (!who.isEmpty())
        text += QStringLiteral(" — ") + who;
    return text + QStringLiteral(". Consulté le ") + frenchDate(day) + u'.';
}

} // namespace orvanel
