#pragma once
// The reference a reader cites a plate by, and the day it was consulted.
#include "plates/plate_entry.h"

#include <QDate>
#include <QString>

namespace orvanel {

// "<register label>, planche <code> — <name>[, <complement>]. Consulté le
// <d MMMM yyyy>.", or "Planche <code> — ..." when no register is known. An
// empty name or complement leaves out its separator. Nothing but the plate's
// own texts and the day: no address, no account.
QString plateReference(const PlateEntry &plate, const QDate &day);

// The day in French: "11 décembre 2026".
QString frenchDate(const QDate &day);

} // namespace orvanel
