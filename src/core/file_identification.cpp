/*
 * Names the game a file holds and its system. Archives are searched for a game inside, while other
 * files go straight to the identification of plain game files.
 */
#include "file_identification.h"

#include <algorithm>
#include <array>
#include <span>

#include "archive_game.h"
#include "content_identity.h"
#include "content_reader.h"
#include "file_name.h"
#include "memory_content.h"

namespace valmora {
namespace {

constexpr std::array<std::string_view, 2> kArchives = {".zip", ".7z"};
constexpr std::array<std::string_view, 2> kPlaylists = {".m3u", ".cue"};

// The system an arcade set belongs to, as the starter catalog names it.
constexpr const char* kArcade = "Arcade";

bool HasExtensionOf(std::string_view file, std::span<const std::string_view> extensions) {
  return std::ranges::any_of(
      extensions, [&](std::string_view extension) { return HasExtension(file, extension); });
}

}  // namespace

// Judged by the name alone, without opening the file.
bool MayHoldAGame(std::string_view file) {
  return HasExtensionOf(file, kArchives) || HasExtensionOf(file, kPlaylists);
}

FileIdentity IdentifyFile(const std::string& file, const GameExtensionTest& is_game_extension) {
  if (!HasExtensionOf(file, kArchives)) {
    return IdentifyGameFile(file);
  }
  ArchiveGame game = FindGameInArchive(file, kContentHeadSize, is_game_extension);
  switch (game.kind) {
    case ArchiveGame::Kind::OneGame: {
      // Only the entry's head is in memory; the full size goes with it.
      MemoryContent content(std::move(game.head), game.size);
      std::string system = IdentifyContent(content, ExtensionOf(game.entry));
      // The entry is moved only now, because its extension was needed for the identification
      // above.
      return {std::move(game.entry), std::move(system)};
    }
    case ArchiveGame::Kind::ArcadeSet:
      // An arcade set is played as the archive itself, so the file's own path is returned.
      return {file, kArcade};
    case ArchiveGame::Kind::Unknown:
      break;
  }
  // An archive that tells nothing keeps its path, with no system.
  return {file, {}};
}

}  // namespace valmora
