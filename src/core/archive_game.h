#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace valmora {

// What an archive handed to the program holds, as far as choosing its system goes.
struct ArchiveGame {
  enum class Kind { Unknown, OneGame, ArcadeSet };
  Kind kind = Kind::Unknown;
  // OneGame: the game file's name inside the archive, its first bytes (fewer when it is
  // shorter) and its full uncompressed size.
  std::string entry;
  std::string head;
  uint64_t size = 0;
};

// Reads the listing of the ZIP or 7z archive at `path` (told apart by its content, whatever
// its name) and, when exactly one entry has an extension that `is_game_extension` accepts
// (given as ".nes", case-folded, with its dot), the first `head_size` bytes of that entry
// alone. Three or more files, most of them without a game extension, are an ArcadeSet
// instead; notes, pictures, patches and saves count neither way. A file that is no archive, a
// damaged one, a folder or a FIFO is Unknown, never an error: the caller falls back to the
// archive's own extension.
ArchiveGame FindGameInArchive(
    const std::string& path, size_t head_size,
    const std::function<bool(std::string_view extension)>& is_game_extension);

}  // namespace valmora
