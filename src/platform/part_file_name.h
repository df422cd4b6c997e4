#pragma once

#include <string>
#include <string_view>

namespace valmora {

// A fresh name for the temporary file that a package entry is written to before it takes its
// place: short and hidden whatever the length of the entry's own name, and never ".ini", so
// that neither a listing nor the catalog takes it for anything: ".valmora-" + ten random
// letters and digits + ".part".
std::string NewPartFileName();

// Whether `name` is one that NewPartFileName gives.
bool IsPartFileName(std::string_view name);

}  // namespace valmora
