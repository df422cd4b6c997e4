#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace valmora {

// Tells, for every entry of an archive, whether its name as stored holds a NUL byte. The ZIP
// reader hides such bytes (turning them into spaces, or cutting the name there), which would
// write the entry under a name it does not have, so the names are read again from the
// archive's own central directory. `crcs` holds the reader's CRC-32 of each entry in its
// order: the central directory whose entries carry the same values is the one the reader
// chose, when the archive's tail holds several end records. False when no such central
// directory is found or the file cannot be read.
bool FindNamesWithNul(const std::filesystem::path& archive, const std::vector<uint32_t>& crcs,
                      std::vector<bool>& has_nul);

}  // namespace valmora
