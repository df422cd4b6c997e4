#include "core/game_file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/content_identity.h"
#include "core/file_content.h"
#include "core/memory_content.h"
#include "support/disc_images.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

using namespace std::string_literals;
using testing::BytesAt;
using testing::IsoVolume;
using testing::RawSectors;

// Bytes written over a copy of `bytes` at each offset.
std::string With(std::string bytes, const std::map<size_t, std::string>& changes) {
  for (const auto& [offset, change] : changes) {
    bytes.replace(offset, change.size(), change);
  }
  return bytes;
}

// A 4 KB Atari 2600 image: some code, and the reset vector at its end pointing at $F000.
std::string Atari2600Image(size_t size = 4096) {
  return With(BytesAt(size, 0, "\x78\xD8\xA2\xFF\x9A"), {{size - 4, "\x00\xF0"s}});
}

// A Super Nintendo internal header: map mode, and a checksum with its complement.
std::string SuperNintendoHeader(char map_mode, uint16_t checksum, uint16_t complement) {
  std::string fields(11, '\0');
  fields[0] = map_mode;
  fields[7] = static_cast<char>(complement & 0xFF);
  fields[8] = static_cast<char>(complement >> 8);
  fields[9] = static_cast<char>(checksum & 0xFF);
  fields[10] = static_cast<char>(checksum >> 8);
  return fields;
}

// A compressed disc image's header of `version` whose first metadata entry has `tag`.
std::string CompressedDiscImage(int version, std::string_view tag) {
  constexpr size_t kEntry = 0x100;
  std::string image = BytesAt(kEntry + 16, 0, "MComprHD");
  image[15] = static_cast<char>(version);
  image[(version == 5 ? 48 : 36) + 7] = static_cast<char>(kEntry);
  image[(version == 5 ? 48 : 36) + 6] = static_cast<char>(kEntry >> 8);
  image.replace(kEntry, tag.size(), tag);
  return image;
}

const std::string kPlayStationBoot = "BOOT = cdrom:\\SLUS_000.01;1\r\nTCB = 4\r\n";
const std::string kPlayStation2Boot = "BOOT2 = cdrom0:\\SLUS_200.01;1\r\nVER = 1.00\r\n";

TEST(IdentifyGameFile, NamesTheSystemItsContentBelongsTo) {
  const std::string super_nintendo_lo =
      With(BytesAt(0x8000, 0, "\x78\x18"), {{0x7FD5, SuperNintendoHeader(0x20, 0x1234, 0xEDCB)}});
  const std::string mega_cd_system_area =
      With(BytesAt(4096, 0, "SEGADISCSYSTEM  "), {{0x100, "SEGA MEGA DRIVE "}});
  const std::string playstation_disc = IsoVolume({{"SYSTEM.CNF", kPlayStationBoot}});
  const struct {
    const char* name;
    std::string file;
    std::string bytes;
    std::string system;
  } cases[] = {
      // clang-format off
      {"Mega Drive", "g.bin", BytesAt(0x200, 0x100, "SEGA MEGA DRIVE "), "Sega Mega Drive"},
      {"Genesis, its text one byte late", "g.bin", BytesAt(0x200, 0x101, "SEGA GENESIS"),
       "Sega Mega Drive"},
      {"32X", "g.bin", BytesAt(0x200, 0x100, "SEGA 32X        "), "Sega 32X"},
      {"Master System", "g.bin", BytesAt(0x8000, 0x7FF0, "TMR SEGA\0\0\0\0\0\0\0\x4C"s),
       "Sega Master System"},
      {"Game Gear, header at 16 KB", "g.bin",
       BytesAt(0x4000, 0x3FF0, "TMR SEGA\0\0\0\0\0\0\0\x70"s), "Sega Game Gear"},
      {"Atari 7800", "g.bin", BytesAt(0x100, 0, "\x01" "ATARI7800"), "Atari 7800"},
      {"Vectrex", "g.bin", BytesAt(0x100, 0, "g GCE 1982\x80"), "GCE Vectrex"},
      {"ColecoVision, though sized and ending like a 2600 image", "g.bin",
       With(Atari2600Image(8192), {{0, "\x55\xAA"}}), "Coleco ColecoVision"},
      {"Nintendo 64, big-endian", "g.z64", BytesAt(0x40, 0, "\x80\x37\x12\x40"), "Nintendo 64"},
      {"Nintendo 64, byte-swapped", "g.v64", BytesAt(0x40, 0, "\x37\x80\x40\x12"), "Nintendo 64"},
      {"Nintendo 64, little-endian", "g.n64", BytesAt(0x40, 0, "\x40\x12\x37\x80"), "Nintendo 64"},
      {"Super Nintendo, LoROM", "g.sfc", super_nintendo_lo, "Super Nintendo Entertainment System"},
      {"Super Nintendo, HiROM behind a copier header, past the first 64 KB", "g.smc",
       With(BytesAt(0x10000 + 512, 512, "\x78\x18"),
            {{512 + 0xFFD5, SuperNintendoHeader(0x21, 0, 0xFFFF)}}),
       "Super Nintendo Entertainment System"},
      {"Super Nintendo header whose checksum pair does not add up", "g.sfc",
       With(super_nintendo_lo, {{0x7FDC, "\x00\x00"s}}), ""},
      {"Atari 2600", "g.bin", Atari2600Image(), "Atari 2600"},
      {"Atari 2600 extension in capitals", "g.A26", Atari2600Image(2048), "Atari 2600"},
      {"2600 image under an extension the 2600 does not claim", "g.rom", Atari2600Image(), ""},
      {"2600 image cut short", "g.bin", Atari2600Image().substr(0, 3000), ""},
      {"2600-sized image whose reset vector points outside the cartridge", "g.bin",
       With(Atari2600Image(), {{4092, "\x00\x00"s}}), ""},
      {"2600-sized file of zeros", "g.bin", std::string(4096, '\0'), ""},
      {"large file of zeros", "g.bin", std::string(0x20000, '\0'), ""},
      {"empty file", "g.bin", "", ""},

      {"PlayStation disc", "g.iso", playstation_disc, "Sony PlayStation"},
      {"PlayStation 2 disc", "g.iso", IsoVolume({{"SYSTEM.CNF", kPlayStation2Boot}}),
       "Sony PlayStation 2"},
      {"PlayStation disc in raw mode 2 sectors", "g.bin", RawSectors(playstation_disc, 2),
       "Sony PlayStation"},
      {"PlayStation disc without SYSTEM.CNF", "g.bin",
       RawSectors(IsoVolume({{"PSX.EXE", "PS-X EXE"}}), 2), "Sony PlayStation"},
      {"PlayStation Portable disc", "g.iso",
       IsoVolume({{"PSP_GAME", "", true}, {"UMD_VIDEO", "", true}}), "Sony PlayStation Portable"},
      {"PlayStation Portable disc by its UMD file", "g.iso",
       IsoVolume({{"UMD_DATA.BIN", "ULUS-00001|0000000000000001|0001|G"}}),
       "Sony PlayStation Portable"},
      {"ISO 9660 volume of no system's", "g.iso", IsoVolume({{"README.TXT", "hello"}}), ""},
      {"PlayStation disc cut before its root directory", "g.iso",
       playstation_disc.substr(0, 18 * 2048), ""},
      {"Saturn", "g.iso", BytesAt(4096, 0, "SEGA SEGASATURN SEGA ENTERPRISES"), "Sega Saturn"},
      {"Mega-CD in raw mode 1 sectors, with its Mega Drive header", "g.bin",
       RawSectors(mega_cd_system_area, 1), "Sega Mega-CD"},
      {"Dreamcast", "track03.bin", RawSectors(BytesAt(4096, 0, "SEGA SEGAKATANA SEGA"), 1),
       "Sega Dreamcast"},
      {"GameCube", "g.iso", BytesAt(0x440, 0x1C, "\xC2\x33\x9F\x3D"), "Nintendo GameCube"},
      {"Wii", "g.iso", BytesAt(0x440, 0x18, "\x5D\x1C\x9E\xA3"), "Nintendo Wii"},
      {"3DO", "g.iso", BytesAt(2048, 0, "\x01\x5A\x5A\x5A\x5A\x5A\x01"),
       "3DO Interactive Multiplayer"},
      {"compressed DVD image", "g.chd", CompressedDiscImage(5, "DVD "), "Sony PlayStation 2"},
      {"compressed GD-ROM image", "g.chd", CompressedDiscImage(5, "CHGD"), "Sega Dreamcast"},
      {"compressed GD-ROM image of version 4", "g.chd", CompressedDiscImage(4, "CHGT"),
       "Sega Dreamcast"},
      {"compressed CD image", "g.chd", CompressedDiscImage(5, "CHT2"), ""},
      {"compressed image cut in its header", "g.chd",
       CompressedDiscImage(5, "DVD ").substr(0, 40), ""},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempFolder folder;
    const std::string path = folder.Join(c.file);
    testing::WriteFile(path, c.bytes);
    const FileIdentity identity = IdentifyGameFile(path);
    EXPECT_EQ(identity.system, c.system);
    EXPECT_EQ(identity.game_file, path);
  }
}

TEST(IdentifyGameFile, FollowsCueSheetsAndPlaylists) {
  const std::string disc = IsoVolume({{"SYSTEM.CNF", kPlayStation2Boot}});
  const std::string playstation_track =
      RawSectors(IsoVolume({{"SYSTEM.CNF", kPlayStationBoot}}), 2);
  const std::string pc_engine_track =
      RawSectors(BytesAt(4096, 2048 + 32, "PC Engine CD-ROM SYSTEM"), 1);
  const struct {
    const char* name;
    std::map<std::string, std::string> files;
    std::string chosen;
    std::string game_file;
    std::string system;
  } cases[] = {
      {"cue sheet of a raw PlayStation disc",
       {{"g.cue",
         "FILE \"g (Track 1).bin\" BINARY\r\n  TRACK 01 MODE2/2352\r\n"
         "    INDEX 01 00:00:00\r\n"},
        {"g (Track 1).bin", playstation_track}},
       "g.cue",
       "g.cue",
       "Sony PlayStation"},
      {"cue sheet whose data track follows an audio one, after a pregap in its file",
       {{"g.cue",
         "FILE \"g (Track 1).bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "FILE \"g (Track 2).bin\" BINARY\n  TRACK 02 MODE1/2352\n"
         "    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n"},
        {"g (Track 1).bin", std::string(2352 * 4, '\x11')},
        {"g (Track 2).bin", std::string(2352 * 150, '\0') + pc_engine_track}},
       "g.cue",
       "g.cue",
       "NEC PC Engine CD"},
      {"cue sheet naming a missing file",
       {{"g.cue", "FILE \"gone.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n"}},
       "g.cue",
       "g.cue",
       ""},
      {"cue sheet of audio only",
       {{"g.cue", "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"},
        {"a.bin", playstation_track}},
       "g.cue",
       "g.cue",
       ""},
      {"folder named like a game", {{"g.bin/inside.txt", "x"}}, "g.bin", "g.bin", ""},
      {"playlist's first disc after comments and blank lines, named from its folder",
       {{"list/g.m3u",
         "\xEF\xBB\xBF#EXTM3U\r\n\r\n  # discs  \r\n discs/g (Disc 1).iso \r\n"
         "discs/g (Disc 2).iso\r\n"},
        {"list/discs/g (Disc 1).iso", disc},
        {"list/discs/g (Disc 2).iso", ""}},
       "list/g.m3u",
       "list/discs/g (Disc 1).iso",
       "Sony PlayStation 2"},
      {"playlist of cue sheets",
       {{"g.m3u", "g (Disc 1).cue\n"},
        {"g (Disc 1).cue", "FILE \"g.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n"},
        {"g.bin", playstation_track}},
       "g.m3u",
       "g (Disc 1).cue",
       "Sony PlayStation"},
      {"a playlist naming a playlist",
       {{"a.m3u", "b.m3u\n"}, {"b.m3u", "g.iso\n"}, {"g.iso", disc}},
       "a.m3u",
       "g.iso",
       "Sony PlayStation 2"},
      {"first disc unknown by its content",
       {{"g.m3u", "g.iso\n"}, {"g.iso", "plain"}},
       "g.m3u",
       "g.iso",
       ""},
      {"a playlist naming itself", {{"g.m3u", "g.m3u\n"}}, "g.m3u", "g.m3u", ""},
      {"a ring of playlists", {{"a.m3u", "b.m3u\n"}, {"b.m3u", "a.m3u\n"}}, "a.m3u", "a.m3u", ""},
      {"a playlist naming a missing disc", {{"g.m3u", "gone.iso\n"}}, "g.m3u", "g.m3u", ""},
      {"a playlist naming a folder", {{"g.m3u", "d.iso\n"}, {"d.iso/x", ""}}, "g.m3u", "g.m3u", ""},
      {"a playlist of comments only", {{"g.m3u", "#EXTM3U\n"}}, "g.m3u", "g.m3u", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempFolder folder;
    for (const auto& [name, bytes] : c.files) {
      testing::WriteFile(folder.Join(name), bytes);
    }
    const FileIdentity identity = IdentifyGameFile(folder.Join(c.chosen));
    EXPECT_EQ(identity.game_file, folder.Join(c.game_file));
    EXPECT_EQ(identity.system, c.system);
  }
}

TEST(IdentifyGameFile, ReadsOnlyTheHeadAndTheSectorsTheFileSystemNeeds) {
  // The SYSTEM.CNF lies 2 MB into the disc, far past the first 64 KB.
  const testing::TempFolder folder;
  const std::string path = folder.Join("g.bin");
  testing::WriteFile(path,
                     RawSectors(IsoVolume({{"SYSTEM.CNF", kPlayStationBoot, false, 900}}), 2));

  struct CountingContent : ContentReader {
    std::unique_ptr<ContentReader> file;
    uint64_t& bytes_read;
    CountingContent(std::unique_ptr<ContentReader> opened, uint64_t& total)
        : file(std::move(opened)), bytes_read(total) {}
    std::string Read(uint64_t offset, size_t size) override {
      std::string bytes = file->Read(offset, size);
      bytes_read += bytes.size();
      return bytes;
    }
    uint64_t Size() override { return file->Size(); }
  };
  uint64_t bytes_read = 0;
  const FileIdentity identity = IdentifyGameFile(path, [&](const std::string& opened) {
    return std::make_unique<CountingContent>(OpenFileContent(opened), bytes_read);
  });

  EXPECT_EQ(identity.system, "Sony PlayStation");
  EXPECT_EQ(bytes_read, kContentHeadSize + kPlayStationBoot.size());
}

TEST(IdentifyContent, ArchiveEntryHeadInMemory) {
  // An entry's first bytes and its full size, as an archive's reader hands them over.
  MemoryContent cartridge(BytesAt(kContentHeadSize, 0x100, "SEGA MEGA DRIVE "), 4 << 20);
  EXPECT_EQ(IdentifyContent(cartridge, ".bin"), "Sega Mega Drive");

  MemoryContent small_image(Atari2600Image(), 4096);
  EXPECT_EQ(IdentifyContent(small_image, ".a26"), "Atari 2600");

  // Only part of a 2600-sized image is there: nothing to tell it by.
  MemoryContent part_of_image(Atari2600Image().substr(0, 1024), 4096);
  EXPECT_EQ(IdentifyContent(part_of_image, ".bin"), "");

  // A disc whose SYSTEM.CNF lies past the head that memory holds.
  const std::string disc = IsoVolume({{"SYSTEM.CNF", kPlayStationBoot, false, 100}});
  MemoryContent disc_head(disc.substr(0, kContentHeadSize), disc.size());
  EXPECT_EQ(IdentifyContent(disc_head, ".iso"), "");
}

TEST(OpenFileContent, ReadsThePartsAskedOfARegularFileOnly) {
  const testing::TempFolder folder;
  const std::string path = folder.Join("g.bin");
  testing::WriteFile(path, "0123456789");

  const std::unique_ptr<ContentReader> content = OpenFileContent(path);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->Size(), 10u);
  EXPECT_EQ(content->Read(2, 3), "234");
  EXPECT_EQ(content->Read(0, 3), "012");
  EXPECT_EQ(content->Read(8, 100), "89");
  EXPECT_EQ(content->Read(10, 1), "");
  EXPECT_EQ(content->Read(1000, 1), "");

  EXPECT_EQ(OpenFileContent(folder.Join("missing.bin")), nullptr);
  std::filesystem::create_directory(folder.path() / "folder.bin");
  EXPECT_EQ(OpenFileContent(folder.Join("folder.bin")), nullptr);
}

}  // namespace
}  // namespace valmora
