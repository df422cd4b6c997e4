// Archives the tests write themselves, with libzip and libarchive, and archives other projects
// wrote to test their ZIP readers.

#include "core/archive_game.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/file_access.h"
#include "core/file_name.h"
#include "core/text_compare.h"
#include "support/temp_folder.h"
#include "support/test_package.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using Kind = ArchiveGame::Kind;
using testing::PackageEntry;
using testing::TempFolder;
using testing::WriteFile;

constexpr size_t kHeadSize = 4096;

bool IsGameExtension(std::string_view extension) {
  static const std::set<std::string_view> kGames = {".nes", ".bin", ".sfc"};
  return kGames.contains(extension);
}

// Bytes that look like nothing in particular and that no two offsets share soon, so that a
// head taken from the wrong place shows.
std::string Pattern(size_t size, char seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((i * 7 + i / 251 + static_cast<unsigned char>(seed)) & 0xFF);
  }
  return bytes;
}

// A 7z archive of these entries, in this order; a name ending in "/" is a folder. libarchive
// writes them as one solid block, so a later entry's head is behind the earlier ones' data.
std::string SevenZipBytes(const std::vector<PackageEntry>& entries) {
  archive* writer = archive_write_new();
  archive_write_set_format_7zip(writer);
  std::vector<char> buffer(1 << 20);
  size_t used = 0;
  EXPECT_EQ(archive_write_open_memory(writer, buffer.data(), buffer.size(), &used), ARCHIVE_OK);
  for (const PackageEntry& item : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname_utf8(entry, item.name.c_str());
    const bool folder = item.name.ends_with('/');
    archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(item.data.size()));
    EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK);
    if (!folder) {
      EXPECT_EQ(archive_write_data(writer, item.data.data(), item.data.size()),
                static_cast<la_ssize_t>(item.data.size()));
    }
    archive_entry_free(entry);
  }
  EXPECT_EQ(archive_write_close(writer), ARCHIVE_OK);
  archive_write_free(writer);
  return std::string(buffer.data(), used);
}

std::string ZipBytes(const TempFolder& folder, const std::vector<PackageEntry>& entries) {
  const std::string path = folder.Join("made.zip");
  testing::WritePackage(path, entries);
  return testing::ReadFile(path);
}

std::string Truncated(std::string bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

struct Expected {
  Kind kind;
  std::string entry{};
  std::string head{};
  uint64_t size = 0;
};

TEST(FindGameInArchive, TellsWhatAnArchiveHolds) {
  TempFolder folder;
  const std::string cartridge = Pattern(24 * 1024, 'n');
  const std::string small = Pattern(1000, 's');
  const std::vector<PackageEntry> chips = {{"pacman.6e", Pattern(4096, '1')},
                                           {"pacman.6f", Pattern(4096, '2')},
                                           {"82s123.7f", Pattern(32, '3')},
                                           {"prog.bin", Pattern(4096, '4')},
                                           {"readme.txt", "dumped from a board"}};
  const std::vector<PackageEntry> with_notes = {{"Game/", ""},
                                                {"Game/readme.txt", "how to play"},
                                                {"Game/cover.png", Pattern(300, 'p')},
                                                {"Game/Game (Europe).BIN", cartridge}};
  struct Case {
    const char* name;
    const char* file_name;
    std::string bytes;
    Expected expected;
  };
  const std::vector<Case> cases = {
      {"one game, deflated",
       "one.zip",
       ZipBytes(folder, {{"Game.nes", cartridge}}),
       {Kind::OneGame, "Game.nes", cartridge.substr(0, kHeadSize), cartridge.size()}},
      {"one game, stored",
       "stored.zip",
       ZipBytes(folder, {{"Game.nes", cartridge, true}}),
       {Kind::OneGame, "Game.nes", cartridge.substr(0, kHeadSize), cartridge.size()}},
      {"a game shorter than its head",
       "small.zip",
       ZipBytes(folder, {{"Small.sfc", small}}),
       {Kind::OneGame, "Small.sfc", small, small.size()}},
      {"a game in a folder, with notes and a picture, its extension in capitals",
       "notes.zip",
       ZipBytes(folder, with_notes),
       {Kind::OneGame, "Game/Game (Europe).BIN", cartridge.substr(0, kHeadSize), cartridge.size()}},
      {"two games",
       "two.zip",
       ZipBytes(folder, {{"Game (Disc 1).bin", small}, {"Game (Disc 2).bin", small}}),
       {Kind::Unknown}},
      {"no game", "none.zip", ZipBytes(folder, {{"notes.doc", small}}), {Kind::Unknown}},
      {"an arcade set with one file of a game extension",
       "pacman.zip",
       ZipBytes(folder, chips),
       {Kind::ArcadeSet}},
      {"an empty archive",
       "empty.zip",
       std::string("PK\x05\x06", 4) + std::string(18, '\0'),
       {Kind::Unknown}},
      {"a damaged archive",
       "damaged.zip",
       Truncated(ZipBytes(folder, {{"Game.nes", cartridge}})),
       {Kind::Unknown}},
      {"not an archive", "text.zip", "just some words, no archive", {Kind::Unknown}},
      {"shorter than any signature", "tiny.zip", "PK", {Kind::Unknown}},
      {"an empty file", "nothing.zip", "", {Kind::Unknown}},
      {"7z: one game",
       "one.7z",
       SevenZipBytes({{"Game.nes", cartridge}}),
       {Kind::OneGame, "Game.nes", cartridge.substr(0, kHeadSize), cartridge.size()}},
      {"7z: the game after notes and a folder in the same block",
       "notes.7z",
       SevenZipBytes(with_notes),
       {Kind::OneGame, "Game/Game (Europe).BIN", cartridge.substr(0, kHeadSize), cartridge.size()}},
      {"7z: an arcade set", "pacman.7z", SevenZipBytes(chips), {Kind::ArcadeSet}},
      {"7z: two games",
       "two.7z",
       SevenZipBytes({{"a.nes", small}, {"b.sfc", small}}),
       {Kind::Unknown}},
      {"7z: a damaged archive",
       "damaged.7z",
       Truncated(SevenZipBytes({{"Game.nes", cartridge}})),
       {Kind::Unknown}},
      {"7z, named as a ZIP archive",
       "really7z.zip",
       SevenZipBytes({{"Game.nes", small}}),
       {Kind::OneGame, "Game.nes", small, small.size()}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string path = folder.Join(test.file_name);
    WriteFile(path, test.bytes);
    const ArchiveGame found = FindGameInArchive(path, kHeadSize, IsGameExtension);
    EXPECT_EQ(found.kind, test.expected.kind);
    EXPECT_EQ(found.entry, test.expected.entry);
    EXPECT_EQ(found.head, test.expected.head);
    EXPECT_EQ(found.size, test.expected.size);
  }
}

// A head is all that is read of the game: damage further into it, which reading the whole
// entry would meet as a checksum error, does not matter.
TEST(FindGameInArchive, ReadsTheHeadAloneOfTheGame) {
  TempFolder folder;
  const std::string path = folder.Join("game.zip");
  const std::string cartridge = Pattern(64 * 1024, 'd');
  testing::WritePackage(path, {{"Game.nes", cartridge, true}});
  std::string bytes = testing::ReadFile(path);
  const size_t data = bytes.find(cartridge.substr(0, 64));
  ASSERT_NE(data, std::string::npos);
  bytes[data + 40000] = static_cast<char>(bytes[data + 40000] ^ 0x5A);
  WriteFile(path, bytes);

  const ArchiveGame found = FindGameInArchive(path, kHeadSize, IsGameExtension);
  EXPECT_EQ(found.kind, Kind::OneGame);
  EXPECT_EQ(found.head, cartridge.substr(0, kHeadSize));
}

TEST(FindGameInArchive, AnythingButAFileIsUnknown) {
  TempFolder folder;
  fs::create_directories(PathFromUtf8(folder.Join("Game.zip")));
  EXPECT_EQ(FindGameInArchive(folder.Join("Game.zip"), kHeadSize, IsGameExtension).kind,
            Kind::Unknown);
  EXPECT_EQ(FindGameInArchive(folder.Join("missing.zip"), kHeadSize, IsGameExtension).kind,
            Kind::Unknown);
}

// Whatever other projects' test archives hold, each is read to an answer: nothing throws,
// crashes or hangs. Counting every extension as a game's reads no head; counting one reads
// the head of any archive that has exactly one entry with it.
TEST(FindGameInArchive, ReadsEveryArchiveOfTheCorpusToAnAnswer) {
  const fs::path corpus = fs::path(VALMORA_CORPORA) / "zip";
  size_t archives = 0;
  size_t games = 0;
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(corpus)) {
    if (!file.is_regular_file()) {
      continue;
    }
    SCOPED_TRACE(file.path().string());
    ++archives;
    const std::string path = Utf8FromPath(file.path());
    FindGameInArchive(path, kHeadSize, [](std::string_view) { return true; });
    const ArchiveGame found = FindGameInArchive(
        path, kHeadSize, [](std::string_view extension) { return extension == ".txt"; });
    if (found.kind == Kind::OneGame) {
      ++games;
      EXPECT_LE(found.head.size(), kHeadSize);
      EXPECT_EQ(FoldedKey(ExtensionOf(found.entry)), ".txt");
    }
  }
  EXPECT_GT(archives, 300u);
  EXPECT_GT(games, 0u);
}

}  // namespace
}  // namespace valmora
