#pragma once

#include <span>
#include <string>

namespace valmora {

// A path or name as messages show it: between double quotes.
std::string Quoted(const std::string& text);

// Path parts joined by the system's path delimiter, as messages show a place below a folder.
std::string JoinedParts(std::span<const std::string> parts, char delimiter);

}  // namespace valmora
