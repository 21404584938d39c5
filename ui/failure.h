#pragma once
#include <QString>

class QWidget;

namespace orvanel {

// The program's name as its message boxes and the desktop show it.
inline constexpr char16_t kApplicationTitle[] = u"Orvanel";

// The one way a failure reaches the user: a French warning box titled with
// the program's name, over the window that holds `from`.
void showFailure(QWidget *from, const QString &message);

} // namespace orvanel
