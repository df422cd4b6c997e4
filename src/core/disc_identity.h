#pragma once

#include <string_view>

#include "core/content_with_head.h"
#include "core/disc_data.h"

namespace valmora {

// The system whose disc the track holds, told by its system area's first bytes, its volume
// header or the names in its ISO 9660 root directory; empty when none tells.
std::string_view IdentifyDisc(ContentWithHead& track, SectorLayout layout);

}  // namespace valmora
