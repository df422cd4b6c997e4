#pragma once

#include <string_view>

#include "core/content_with_head.h"

namespace valmora {

// The system that a compressed disc image's (".chd") header and metadata tell: a GD-ROM is a
// Dreamcast disc, a DVD a PlayStation 2 one; a CD tells nothing more without uncompressing its
// sectors, and gives empty.
std::string_view IdentifyCompressedDisc(ContentWithHead& content);

}  // namespace valmora
