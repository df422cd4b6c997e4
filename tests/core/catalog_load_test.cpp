#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_access.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::DataFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::WriteFile;

TEST(LoadApps, ReadsEveryKeyWithItsDefaults) {
  DataFolder folder;
  WriteFile(folder.Data("applist/full.ini"),
            "[VLM]\r\nAppName=Emu One\r\nAppFolder=emu1\r\nAppFolderFullPath=True\r\n"
            "AppExecutable=emu.exe\r\nAppWeb=https://example.org\r\n"
            "AppParameters=-cart %1:s\r\nAppTags=Consoles,arcade,\"Home Computer\"\r\n");
  WriteFile(folder.Data("applist/other.ini"), "[Other]\r\nAppName=Nobody\r\n");
  const Core& core = folder.Start();

  ASSERT_EQ(core.Apps().size(), 2u);
  const AppRecord& full = core.Apps()[0];
  EXPECT_EQ(full.AppName, "Emu One");
  EXPECT_EQ(full.AppFolder, "emu1");
  EXPECT_TRUE(full.AppFolderFullPath);
  EXPECT_EQ(full.AppExecutable, "emu.exe");
  EXPECT_EQ(full.AppWeb, "https://example.org");
  EXPECT_THAT(full.AppParameters, ElementsAre("-cart", "%1:s"));
  EXPECT_THAT(full.AppTags, ElementsAre("arcade", "Consoles", "Home Computer"));

  // Without a name, the record is listed by its file's.
  const AppRecord& empty = core.Apps()[1];
  EXPECT_EQ(empty.AppName, "other");
  EXPECT_FALSE(empty.AppFolderFullPath);
  EXPECT_THAT(empty.AppParameters, IsEmpty());
  EXPECT_THAT(empty.AppTags, IsEmpty());
}

TEST(LoadApps, FullPathFlagThatIsNotTruthTextIsFalse) {
  DataFolder folder;
  WriteFile(folder.Data("applist/a.ini"), "[VLM]\r\nAppName=A\r\nAppFolderFullPath=\r\n");
  WriteFile(folder.Data("applist/b.ini"), "[VLM]\r\nAppName=B\r\nAppFolderFullPath=1\r\n");
  const Core& core = folder.Start();
  ASSERT_EQ(core.Apps().size(), 2u);
  EXPECT_FALSE(core.Apps()[0].AppFolderFullPath);
  EXPECT_TRUE(core.Apps()[1].AppFolderFullPath);
}

TEST(LoadSystems, ReadsNameAndSortedExtensions) {
  DataFolder folder;
  WriteFile(folder.Data("syslist/nes.ini"),
            "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes,.FDS,.bin\r\n");
  WriteFile(folder.Data("syslist/none.ini"), "[VLM]\r\nSysName=Nothing\r\n");
  const Core& core = folder.Start();
  ASSERT_EQ(core.Systems().size(), 2u);
  EXPECT_EQ(core.Systems()[0].SysName, "NES");
  EXPECT_THAT(core.Systems()[0].SysExtensions, ElementsAre(".bin", ".FDS", ".nes"));
  EXPECT_THAT(core.Systems()[1].SysExtensions, IsEmpty());
}

TEST(LoadApps, CatalogOrderIsFolderFirstThenSubfoldersByName) {
  DataFolder folder;
  for (const char* file : {"b.ini", "A.INI", "readme.txt", "z/c.ini", "Y/d.ini", "Y/deep/e.ini",
                           "Wii U.ini", "Wii.ini"}) {
    WriteFile(folder.Data(std::string("applist/") + file),
              std::string("[VLM]\r\nAppName=") + file + "\r\n");
  }
  const Core& core = folder.Start();
  std::vector<std::string> names;
  core.ListApps(names);
  // A name sorts before the same name continued ("Wii" before "Wii U"), whatever ".ini" adds.
  EXPECT_THAT(names, ElementsAre("A.INI", "b.ini", "Wii.ini", "Wii U.ini", "Y/d.ini",
                                 "Y/deep/e.ini", "z/c.ini"));
}

TEST(LoadCatalog, LargeCatalogKeepsTheOrderOfItsFiles) {
  // Enough files to be read in stretches side by side, spread over subfolders, with the apps
  // and the systems read as one list: a stretch may hold the last apps and the first systems.
  // Loaded again, once a helper thread has been timed, the two folders are large enough to be
  // listed at once.
  DataFolder folder;
  std::vector<std::string> expected_apps;
  std::vector<std::string> expected_systems;
  for (int i = 0; i < 2500; ++i) {
    const bool app = i < 1500;
    const int n = app ? i : i - 1500;
    char name[32];
    std::snprintf(name, sizeof name, "%s/%s%04d",
                  n < 600   ? "."
                  : n < 800 ? "m"
                            : "z",
                  app ? "app" : "sys", n);
    WriteFile(folder.Data(std::string(app ? "applist/" : "syslist/") + name + ".ini"),
              std::string(app ? "[VLM]\r\nAppName=" : "[VLM]\r\nSysName=") + name + "\r\n");
    (app ? expected_apps : expected_systems).push_back(name);
  }
  Core& core = folder.Start();
  for (int load = 0; load < 3; ++load) {
    if (load > 0) {
      core.LoadCatalog();
    }
    std::vector<std::string> names;
    core.ListApps(names);
    EXPECT_EQ(names, expected_apps) << "load " << load;
    core.ListSystems(names);
    EXPECT_EQ(names, expected_systems) << "load " << load;
  }
}

TEST(LoadApps, MissingFoldersGiveAnEmptyCatalog) {
  DataFolder folder;
  std::filesystem::remove_all(folder.root.path() / "valmora");
  const Core& core = folder.Start();
  EXPECT_THAT(core.Apps(), IsEmpty());
  EXPECT_THAT(core.Systems(), IsEmpty());
}

TEST(LoadApps, UnreadableFileDoesNotStopTheOthers) {
  DataFolder folder;
  WriteFile(folder.Data("applist/a.ini"), "[VLM]\r\nAppName=A\r\n");
  WriteFile(folder.Data("applist/b.ini"), "[VLM]\r\nAppName=B\r\n");
  WriteFile(folder.Data("applist/c.ini"), "[VLM]\r\nAppName=C\r\n");
  // A dangling link is listed as a record file but cannot be read.
  std::filesystem::create_symlink(folder.root.path() / "nowhere.ini",
                                  folder.root.path() / "valmora" / "applist" / "b2.ini");
  std::filesystem::remove(folder.root.path() / "valmora" / "applist" / "b.ini");
  const Core& core = folder.Start();
  std::vector<std::string> names;
  core.ListApps(names);
  EXPECT_THAT(names, ElementsAre("A", "C"));
}

TEST(LoadApps, ReloadReplacesTheWholeList) {
  DataFolder folder;
  WriteFile(folder.Data("applist/a.ini"), "[VLM]\r\nAppName=A\r\n");
  Core& core = folder.Start();
  std::filesystem::remove(folder.root.path() / "valmora" / "applist" / "a.ini");
  WriteFile(folder.Data("applist/b.ini"), "[VLM]\r\nAppName=B\r\n");
  core.LoadApps();
  ASSERT_EQ(core.Apps().size(), 1u);
  EXPECT_EQ(core.Apps()[0].AppName, "B");
}

// UTF-16 with its byte-order mark, as some editors on Windows save text.
std::string Utf16(std::u16string_view text, bool little_endian) {
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST(LoadSystems, TextInUtf16IsReadAndWhatIsNotTextIsLeftOutAndTold) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* read_as;  // nullptr: left out
  };
  const std::vector<Case> cases = {
      {"UTF-16 little-endian", Utf16(u"[VLM]\r\nSysName=Ñandú 𝄞\r\n", true), "Ñandú 𝄞"},
      {"UTF-16 big-endian", Utf16(u"[VLM]\r\nSysName=Ñandú\r\n", false), "Ñandú"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[VLM]\r\nSysName=Ñandú\r\n", "Ñandú"},
      {"UTF-16 with half a pair", Utf16(u"[VLM]\r\nSysName=\xD834\r\n", true), nullptr},
      {"random bytes", std::string("\x89\xC3\x28\xA0\xA1\xE2\x28\xA1\xF0\x28\x8C\xBC", 12),
       nullptr},
      {"zeros", std::string(64, '\0'), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    WriteFile(folder.Data("syslist/Record.ini"), c.bytes);
    const Core& core = folder.Start();
    if (c.read_as != nullptr) {
      ASSERT_EQ(core.Systems().size(), 1u);
      EXPECT_EQ(core.Systems()[0].SysName, c.read_as);
      EXPECT_THAT(core.LeftOutRecords(), IsEmpty());
    } else {
      EXPECT_THAT(core.Systems(), IsEmpty());
      ASSERT_EQ(core.LeftOutRecords().size(), 1u);
      EXPECT_EQ(core.LeftOutRecords()[0].path, folder.Data("syslist/Record.ini"));
      EXPECT_EQ(LeftOutReasonText(core.Messages(), core.LeftOutRecords()[0]),
                "no es texto: ni UTF-8 ni UTF-16 con marca de orden de bytes");
    }
  }
}

// The log holds every file with its full path; the message the first ten, the count of the
// rest and where the log is.
TEST(LoadSystems, TheReportOfLeftOutFilesIsBoundedAndTheLogHasThemAll) {
  DataFolder folder;
  for (int number = 0; number < 12; ++number) {
    WriteFile(folder.Data("syslist/" + std::to_string(10 + number) + ".ini"), std::string(4, '\0'));
  }
  const Core& core = folder.Start();
  const std::string report = core.LeftOutRecordsReport();
  // Shown from the data folder on, with the system's delimiter.
  const auto shown = [](int number) {
    return "\"syslist" + std::string(1, kPathDelimiter) + std::to_string(number) + ".ini\"";
  };
  EXPECT_THAT(report, HasSubstr("Valmora ha dejado fuera de sus listas 12 archivos de registro:\n" +
                                shown(10) + ": no es texto"));
  EXPECT_THAT(report, HasSubstr(shown(19)));
  EXPECT_THAT(report, Not(HasSubstr(shown(20))));
  EXPECT_THAT(report, HasSubstr("\ny 2 más.\nTodos los detalles están en \"" +
                                core.GetLeftOutLogPath() + "\"."));
  const std::string log = testing::ReadFile(core.GetLeftOutLogPath());
  EXPECT_THAT(log, HasSubstr(folder.Data("syslist/21.ini") + "\": no es texto"));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 12);
}

}  // namespace
}  // namespace valmora
