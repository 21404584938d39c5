// The file version of the program, in a section of its own so that the About
// tab can read it back from the executable file.
#include "deployment.h"

#include <cstdint>

__attribute__((section(".orvanel_version"),
               used)) static const std::uint16_t orvanelFileVersion[4] = {
    ORVANEL_VERSION_MAJOR, ORVANEL_VERSION_MINOR, ORVANEL_VERSION_PATCH, ORVANEL_VERSION_TWEAK};
