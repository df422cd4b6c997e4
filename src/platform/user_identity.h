#pragma once

#include <string>

namespace valmora {

// Tells the user running the program apart from every other user of the machine, so that what
// one user's program offers to its later starts never reaches another user's: the user's
// number on Linux, the security identifier ("S-1-5-21-...") on Windows. Empty when the system
// does not say.
std::string UserIdentity();

}  // namespace valmora
