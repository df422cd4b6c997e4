#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace valmora {

// `count` random lower-case letters and digits, which every file system takes in a name, for
// temporary files that must not meet one another.
std::string RandomLetters(size_t count);

// Whether `text` could have come from RandomLetters.
bool AreRandomLetters(std::string_view text);

}  // namespace valmora
