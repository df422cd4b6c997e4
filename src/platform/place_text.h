#pragma once

#include <span>
#include <string>

namespace valmora {

// Path parts joined by the system's path delimiter, as messages show a place below a folder.
std::string JoinedParts(std::span<const std::string> parts, char delimiter);

}  // namespace valmora
