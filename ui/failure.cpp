/*
 * Shows a warning box titled with the program's name, over the window holding from, or unparented
 * when from is null.
 */
#include "ui/failure.h"

#include <QMessageBox>
#include <QWidget>

namespace orvanel {

void showFailure(QWidget *from, const QString &message) {
    QMessageBox::warning(from ? from->window() : nullptr, QString::fromUtf16(kApplicationTitle),
                         message);
}

} // namespace orvanel
