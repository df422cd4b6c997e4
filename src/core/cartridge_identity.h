#pragma once

#include <string_view>

#include "core/content_with_head.h"

namespace valmora {

// The system whose cartridge header the content carries, or empty. A headerless image of an
// Atari 2600 size counts only for an extension of that system's, after every header.
std::string_view IdentifyCartridge(ContentWithHead& content, std::string_view extension);

}  // namespace valmora
