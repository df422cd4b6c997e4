#include "core/play_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/data_folder.h"
#include "support/disc_images.h"
#include "support/test_package.h"

namespace valmora {
namespace {

using testing::BytesAt;
using testing::DataFolder;
using testing::IsoRootEntry;
using testing::IsoVolume;
using testing::RawSectors;
using testing::WriteFile;
using testing::WritePackage;

void WriteSystem(DataFolder& folder, const std::string& file, const std::string& name,
                 const std::string& extensions) {
  WriteFile(folder.Data("syslist/" + file),
            "[VLM]\r\nSysName=" + name + "\r\nSysExtensions=" + extensions + "\r\n");
}

void WriteApp(DataFolder& folder, const std::string& name, const std::string& tag) {
  WriteFile(folder.Data("applist/" + name + ".ini"),
            "[VLM]\r\nAppName=" + name + "\r\nAppTags=\"" + tag + "\"\r\n");
}

std::string Remembered(const std::string& file, const std::string& system, const std::string& app) {
  return "[File]\r\nPath=" + file + "\r\nSystem=" + system + "\r\nApp=" + app +
         "\r\nPlayed=2026-12-17T23:40:05Z\r\n";
}

// Systems in catalog order, as their record files sort: the Super Nintendo comes before the
// NES, so that its name without the maker's word, which is the NES's full name, is met first.
TEST(ChoosePlay, FollowsMemoryThenFoldersThenTheCatalog) {
  DataFolder folder;
  WriteSystem(folder, "1.ini", "Amiga", ".bin");
  WriteSystem(folder, "2.ini", "Atari 2600", ".bin,.a26");
  WriteSystem(folder, "3.ini", "Sega Mega Drive", ".bin,.md");
  WriteSystem(folder, "4.ini", "Super Nintendo Entertainment System", ".bin,.sfc");
  WriteSystem(folder, "5.ini", "Nintendo Entertainment System", ".bin,.nes");
  WriteSystem(folder, "6.ini", "Sega Master System", ".sms");
  WriteApp(folder, "Stella", "Atari 2600");
  WriteApp(folder, "Genesis Plus", "Sega Mega Drive");
  WriteApp(folder, "Picodrive", "Sega Mega Drive");
  WriteApp(folder, "Snes9x", "Super Nintendo Entertainment System");
  WriteApp(folder, "bsnes", "Super Nintendo Entertainment System");
  WriteApp(folder, "Nestopia", "Nintendo Entertainment System");
  // "Gone Emu" and the system "Genesis" were deleted or renamed since they were chosen.
  WriteFile(folder.Data("sys/choices.ini"),
            Remembered("/games/Atari 2600/sonic.bin", "Sega Mega Drive", "Genesis Plus") +
                Remembered("/games/old.bin", "sega mega drive", "Gone Emu") +
                Remembered("/games/renamed.bin", "Genesis", "Genesis Plus") +
                Remembered("/games/renamed.md", "Genesis", "Genesis Plus") +
                Remembered("/tools/notes.zip", "", "Stella") +
                Remembered("/tools/gone.zip", "", "Gone Emu") +
                "[System]\r\nName=sega mega drive\r\nApp=Picodrive\r\n"
                "[System]\r\nName=Nintendo Entertainment System\r\nApp=Gone Emu\r\n");
  const Core& core = folder.Start();

  struct Case {
    const char* name;
    const char* file;
    const char* system;  // empty: every app's list
    const char* app;
    bool settled;
  };
  const Case cases[] = {
      {"remembered file, over its folder and the system's app", "/games/Atari 2600/sonic.bin",
       "Sega Mega Drive", "Genesis Plus", true},
      {"remembered system whose app is gone: the system's app", "/games/old.bin", "Sega Mega Drive",
       "Picodrive", true},
      {"remembered system renamed, many claim the extension", "/games/renamed.bin", "Atari 2600",
       "Stella", false},
      {"remembered system renamed, one claims the extension", "/games/renamed.md",
       "Sega Mega Drive", "Genesis Plus", true},
      {"folder with the full name", "/games/Sega Mega Drive/x.bin", "Sega Mega Drive", "Picodrive",
       false},
      {"folder with the name without the maker's word, any case", "/games/mega DRIVE/x.bin",
       "Sega Mega Drive", "Picodrive", false},
      {"a full name beats another's name without the maker's word",
       "/games/Nintendo Entertainment System/x.bin", "Nintendo Entertainment System", "Nestopia",
       false},
      {"the nearest folder first", "/games/Nintendo Entertainment System/Mega Drive/x.bin",
       "Sega Mega Drive", "Picodrive", false},
      {"Windows separators", "D:\\Roms\\Super Nintendo Entertainment System\\x.bin",
       "Super Nintendo Entertainment System", "", false},
      {"no folder names one: the first with apps, its one app", "/games/x.bin", "Atari 2600",
       "Stella", false},
      {"one system claims it, with one app", "/games/x.a26", "Atari 2600", "Stella", true},
      {"one system claims it, with the system's app", "/games/x.md", "Sega Mega Drive", "Picodrive",
       true},
      {"one system claims it, its app deleted: its one app", "/games/x.nes",
       "Nintendo Entertainment System", "Nestopia", true},
      {"one system claims it, two apps and no app of its own", "/games/x.sfc",
       "Super Nintendo Entertainment System", "", false},
      {"one system claims it, without apps", "/games/x.sms", "Sega Master System", "", false},
      {"no system claims it", "/games/x.zip", "", "", false},
      {"played from every app's list", "/tools/notes.zip", "", "Stella", true},
      {"played from every app's list with an app deleted", "/tools/gone.zip", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayChoice choice = ChoosePlay(core, c.file);
    EXPECT_EQ(choice.system ? core.Systems()[*choice.system].SysName : "", c.system);
    EXPECT_EQ(choice.app, c.app);
    EXPECT_EQ(choice.settled, c.settled);
  }
}

// Files whose extension many systems of the starter catalog claim, each app serving one
// system: the file's content picks the system, first in the list and selected, and with the
// system's one app the choice is settled, whatever the folder the file lies in.
TEST(ChoosePlay, TheFileItselfNamesItsSystemAmongItsExtensionsClaimants) {
  DataFolder folder;
  std::filesystem::copy(
      VALMORA_STARTER_CATALOG, folder.Data("syslist"),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  WriteApp(folder, "Stella", "Atari 2600");
  WriteApp(folder, "Genesis Plus", "Sega Mega Drive");
  WriteApp(folder, "DuckStation", "Sony PlayStation");
  WriteApp(folder, "PCSX2", "Sony PlayStation 2");
  WriteApp(folder, "Nestopia", "Nintendo Entertainment System");
  const std::string games = folder.root.Join("Games/Atari 2600");
  const std::string playstation =
      IsoVolume({IsoRootEntry{"SYSTEM.CNF", "BOOT = cdrom:\\SLUS_000.01;1\r\n"}});
  WriteFile(games + "/sonic.bin", BytesAt(0x200, 0x100, "SEGA MEGA DRIVE "));
  WriteFile(games + "/pitfall.bin",
            BytesAt(4096, 0, "\x78\xD8\xA2\xFF\x9A").replace(4092, 2, "\x00\xF0", 2));
  WriteFile(games + "/ridge.iso", playstation);
  WriteFile(games + "/gt4.iso",
            IsoVolume({IsoRootEntry{"SYSTEM.CNF", "BOOT2 = cdrom0:\\SLUS_200.01;1\r\n"}}));
  WriteFile(games + "/ridge.bin", RawSectors(playstation, 2));
  WriteFile(games + "/ridge.cue",
            "FILE \"ridge.bin\" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n");
  WriteFile(games + "/ridge.m3u", "# discs\r\nridge.cue\r\n");
  WriteFile(games + "/zeros.bin", std::string(4096, '\0'));
  WritePackage(games + "/mario.zip", {{"readme.txt", "Have fun"}, {"Mario.NES", "NES\x1A"}});
  const Core& core = folder.Start();

  struct Case {
    const char* file;
    const char* system;
    bool settled;
  };
  const Case cases[] = {
      {"sonic.bin", "Sega Mega Drive", true},
      {"pitfall.bin", "Atari 2600", true},
      {"ridge.iso", "Sony PlayStation", true},
      {"gt4.iso", "Sony PlayStation 2", true},
      {"ridge.bin", "Sony PlayStation", true},
      {"ridge.cue", "Sony PlayStation", true},
      {"ridge.m3u", "Sony PlayStation", true},
      {"mario.zip", "Nintendo Entertainment System", true},
      // Nothing in it says: its folder names the system, as before, and many claim it.
      {"zeros.bin", "Atari 2600", false},
      // Unreadable: listed by its extension alone.
      {"missing.iso", "Sony PlayStation", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const PlayChoice choice = ChoosePlay(core, games + "/" + c.file);
    ASSERT_TRUE(choice.system);
    EXPECT_EQ(core.Systems()[*choice.system].SysName, c.system);
    EXPECT_EQ(choice.settled, c.settled);
    if (c.settled) {
      EXPECT_EQ(core.Systems()[choice.systems.front()].SysName, c.system);
    }
    // Every system that claims the extension stays listed.
    for (const size_t claimant : core.FindSystemsByFile(c.file)) {
      EXPECT_NE(std::ranges::find(choice.systems, claimant), choice.systems.end());
    }
  }
}

}  // namespace
}  // namespace valmora
