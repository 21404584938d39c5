#pragma once
#include <QString>

namespace orvanel {

// One plate as the viewer and the keeping actions see it.
struct PlateEntry {
    QString code{};          // plate code, up to 13 characters
    QString description{};   // shown under the image and in the caption
    QString registerLabel{}; // of the register characters 2-3 of the code designate; may be empty
    QString name{};
    QString complement{}; // may be empty
};

} // namespace orvanel
