#pragma once

#include <string>
#include <string_view>

namespace valmora {

// The name the user knows a package by: its file name without the folder and without the
// last extension ("Emu.beta.valmora" gives "Emu.beta"; "pack" stays "pack").
std::string PackageName(std::string_view file_name);

}  // namespace valmora
