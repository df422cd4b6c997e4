#include "core/archive_game.h"

#include <array>
#include <filesystem>
#include <memory>

#include "core/archive_contents.h"
#include "core/file_access.h"
#include "core/file_name.h"
#include "core/seven_zip_contents.h"
#include "core/text_compare.h"
#include "core/zip_contents.h"

namespace valmora {
namespace {

// What a game's archive brings beside the game: its notes, box art, checksums, patches and
// saves. They neither make a second game nor make the archive look like a set of chip dumps.
constexpr std::array<std::string_view, 22> kCompanionExtensions = {
    ".txt", ".nfo", ".diz",  ".md",  ".pdf", ".htm",  ".html", ".url", ".jpg", ".jpeg", ".png",
    ".gif", ".bmp", ".webp", ".sfv", ".md5", ".sha1", ".ips",  ".bps", ".ups", ".srm",  ".sav"};

// An arcade game comes as the dumps of its board's chips, named after their places on the
// board (".6e", ".u12"), so most of its files have no game extension at all; a few files
// are not enough to tell.
constexpr size_t kArcadeSetLeastFiles = 3;

bool IsCompanion(std::string_view extension) {
  for (const std::string_view companion : kCompanionExtensions) {
    if (extension == companion) {
      return true;
    }
  }
  return false;
}

// The name says which reader to try first, which spares a read of the file's start for its
// signature (the identify benchmark's ZIP waits for the disk once less); an archive under the
// other's name is still read by the second.
std::unique_ptr<ArchiveContents> OpenArchive(const std::string& path) {
  const bool named_seven_zip = HasExtension(path, ".7z");
  const auto first = named_seven_zip ? OpenSevenZipContents : OpenZipContents;
  const auto second = named_seven_zip ? OpenZipContents : OpenSevenZipContents;
  std::unique_ptr<ArchiveContents> contents = first(path);
  return contents ? std::move(contents) : second(path);
}

}  // namespace

ArchiveGame FindGameInArchive(
    const std::string& path, size_t head_size,
    const std::function<bool(std::string_view extension)>& is_game_extension) {
  // A folder or a FIFO named like an archive: opening a FIFO would wait for a writer.
  std::error_code error;
  if (!std::filesystem::is_regular_file(PathFromUtf8(path), error)) {
    return {};
  }
  const std::unique_ptr<ArchiveContents> contents = OpenArchive(path);
  if (!contents) {
    return {};
  }
  const std::vector<ArchiveEntry>& entries = contents->Entries();
  size_t files = 0;
  size_t games = 0;
  size_t game_index = 0;
  std::string extension;
  for (size_t index = 0; index < entries.size(); ++index) {
    if (!entries[index].regular_file) {
      continue;
    }
    FoldKeyInto(ExtensionOf(entries[index].name), extension);
    if (is_game_extension(extension)) {
      ++games;
      game_index = index;
    } else if (IsCompanion(extension)) {
      continue;
    }
    ++files;
  }

  if (files >= kArcadeSetLeastFiles && (files - games) * 2 > files) {
    ArchiveGame arcade_set;
    arcade_set.kind = ArchiveGame::Kind::ArcadeSet;
    return arcade_set;
  }
  if (games != 1) {
    return {};
  }
  std::optional<std::string> head = contents->ReadHead(game_index, head_size);
  if (!head) {
    return {};
  }
  return {ArchiveGame::Kind::OneGame, entries[game_index].name, std::move(*head),
          entries[game_index].size};
}

}  // namespace valmora
