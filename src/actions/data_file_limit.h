#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace valmora {

// The most bytes a package may install at the place within the data folder that `parts`
// names (folder names down to the file's), for the files there that Valmora reads: records,
// its own files and translations, pictures. Nothing for places it does not read, such as an
// app's own folder.
std::optional<uint64_t> MostBytesOfDataFile(const std::vector<std::string>& parts);

}  // namespace valmora
