#pragma once

#include <string>
#include <string_view>

#include "core/content_reader.h"

namespace valmora {

// The system that a game file's content belongs to, named as the starter catalog names it, or
// empty when nothing in it tells. `extension` (with its dot) is the file's: a compressed disc
// image is read as one, and a headerless Atari 2600 image counts only under that system's
// extensions. Reads the first kContentHeadSize bytes, a few bytes past them for a cartridge
// behind a copier header, and a disc's volume descriptor, root directory and SYSTEM.CNF.
std::string IdentifyContent(ContentReader& content, std::string_view extension);

}  // namespace valmora
