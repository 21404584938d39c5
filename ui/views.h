#pragma once

namespace orvanel {

// The three views of both screens, numbered as their view buttons are
// (names first, from 1).
enum class View { Names = 1, Classes = 2, LegalPersons = 3 };

} // namespace orvanel
