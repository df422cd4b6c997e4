#include "core/content_identity.h"

#include "core/cartridge_identity.h"
#include "core/compressed_disc_identity.h"
#include "core/content_with_head.h"
#include "core/disc_identity.h"
#include "core/text_compare.h"

namespace valmora {

std::string IdentifyContent(ContentReader& content, std::string_view extension) {
  ContentWithHead bytes(content);
  if (SameAsciiIgnoringCase(extension, ".chd")) {
    return std::string(IdentifyCompressedDisc(bytes));
  }
  // Disc signatures first: a Mega-CD disc's system area carries a Mega Drive header too.
  std::string_view system = IdentifyDisc(bytes, LayoutOfFirstSector(bytes.head()));
  if (system.empty()) {
    system = IdentifyCartridge(bytes, extension);
  }
  return std::string(system);
}

}  // namespace valmora
