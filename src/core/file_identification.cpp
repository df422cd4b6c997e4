#include "file_identification.h"

#include <algorithm>
#include <array>

#include "file_name.h"
#include "text_compare.h"

namespace valmora {

bool MayHoldAGame(std::string_view file) {
  constexpr std::array<std::string_view, 4> kHolders = {".zip", ".7z", ".m3u", ".cue"};
  const std::string_view extension = ExtensionOf(file);
  return std::ranges::any_of(
      kHolders, [&](std::string_view holder) { return SameTextIgnoringCase(holder, extension); });
}

FileIdentity IdentifyFile(const std::string& file, const GameExtensionTest& /*is_game_extension*/) {
  return IdentifyGameFile(file);
}

}  // namespace valmora
