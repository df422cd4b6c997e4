#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace valmora {

// How long a temporary file of Valmora's own goes unwritten before it counts as left over by a
// run that was killed in the middle of writing it: a write in progress renews its time far
// more often.
inline constexpr std::chrono::seconds kLeftoverAge{60};

// Whether `name` is that of a temporary file of Valmora's own: a replacement of an INI file
// (".NAME.ini.XXXXXXXX") or a package entry on its way (".valmora-XXXXXXXXXX.part").
bool IsLeftoverName(std::string_view name);

// Removes from `folder` the temporary files of Valmora's own that were last written before
// `cutoff`, and with `beneath` those of the folders beneath it too; links are not followed,
// and nothing else is touched. What cannot be listed or removed stays for a later run.
void RemoveLeftovers(const std::filesystem::path& folder, std::filesystem::file_time_type cutoff,
                     bool beneath);

}  // namespace valmora
