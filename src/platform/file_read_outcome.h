#pragma once

#include <cstdint>

#include "platform/file_read.h"

namespace valmora {

// The outcomes that the systems' readers share, in the same words on every system.

void RefuseAsNotRegular(FileRead& outcome);
void RefuseAsTooLarge(FileRead& outcome, uint64_t most_bytes);

// For a regular file whose size is in `outcome`: true when that settles the reading of `part`,
// as a file too large to read whole, or as one checked and not to be read.
bool SettledBySize(FileRead& outcome, uint64_t most_bytes, FilePart part);

}  // namespace valmora
