#pragma once

namespace orvanel {

// The three views of both screens, numbered as their view buttons are
// (names first, from 1).
enum class View { Names = 1, Classes = 2, LegalPersons = 3 };

// The one of three things that belongs to a view, names first.
template <typename T> T byView(View view, T names, T classes, T legalPersons) {
    switch (view) {
    case View::Classes:
        return classes;
    case View::LegalPersons:
        return legalPersons;
    case View::Names:
        break;
    }
    return names;
}

} // namespace orvanel
