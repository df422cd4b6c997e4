#include <gtest/gtest.h>

#include <filesystem>

#include "support/access_rights.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::ReadFile;
using testing::WriteFile;

// Tags as the app editor reads its box: cut at commas only, blanks around them and empty
// entries dropped, then sorted.
TEST(RegisterApp, WritesTheGivenKeysInOrderWithTidyTags) {
  struct Case {
    const char* name;
    const char* tags;
    const char* stored;
  };
  const Case cases[] = {
      {"sorted", "Consoles,Arcade", "Arcade,Consoles"},
      {"blanks around a tag go", " Arcade ,  Consoles", "Arcade,Consoles"},
      {"a name of several words needs no quotes", "Home Computer, Arcade",
       "Arcade,\"Home Computer\""},
      {"empty entries go", ",Arcade,,Consoles,", "Arcade,Consoles"},
      {"a quoted tag may hold a comma", "\"Sega Genesis, Mega Drive\",Arcade",
       "Arcade,\"Sega Genesis, Mega Drive\""},
      {"any letter case", "ñandú,Ñu,arcade", "arcade,ñandú,Ñu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    Core& core = folder.Start();
    EXPECT_TRUE(core.RegisterApp("Emu", "emu", "False", "emu.exe", "", "-cart %1:s", c.tags));
    EXPECT_EQ(ReadFile(folder.Data("applist/Emu.ini")),
              std::string("[VLM]\r\nAppName=Emu\r\nAppFolder=emu\r\nAppFolderFullPath=False\r\n"
                          "AppExecutable=emu.exe\r\nAppParameters=-cart %1:s\r\nAppTags=") +
                  c.stored + "\r\n");
    EXPECT_TRUE(core.Apps().empty()) << "the catalog in memory is not changed";
  }
}

TEST(RegisterApp, EmptyArgumentsKeepStoredValues) {
  DataFolder folder;
  WriteFile(folder.Data("applist/Emu.ini"),
            "; mine\r\n[VLM]\r\nAppName=Emu\r\nAppWeb=https://old\r\nAppTags=X\r\nMore=1\r\n");
  Core& core = folder.Start();
  EXPECT_TRUE(core.RegisterApp("Emu", "", "", "new.exe", "", "", ""));
  EXPECT_EQ(ReadFile(folder.Data("applist/Emu.ini")),
            "; mine\r\n[VLM]\r\nAppName=Emu\r\nAppWeb=https://old\r\nAppTags=X\r\nMore=1\r\n"
            "AppExecutable=new.exe\r\n");
}

TEST(RegisterApp, EmptyNameWritesTheFileNamedOnlyIni) {
  DataFolder folder;
  Core& core = folder.Start();
  EXPECT_TRUE(core.RegisterApp("", "", "", "emu.exe", "", "", ""));
  EXPECT_EQ(ReadFile(folder.Data("applist/.ini")), "[VLM]\r\nAppExecutable=emu.exe\r\n");
  core.LoadApps();
  ASSERT_EQ(core.Apps().size(), 1u);
  // Listed by its file's name, the only name it has.
  EXPECT_EQ(core.Apps()[0].AppName, ".ini");
}

// Extensions in the form the system editor stores, each with its dot.
TEST(RegisterSys, WritesBothKeysWithTidyExtensions) {
  struct Case {
    const char* name;
    const char* extensions;
    const char* stored;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"as stored", ".nes,.FDS", ".nes,.FDS"},
      {"blank after comma", ".nes, .FDS", ".nes,.FDS"},
      {"without the dot", "nd", ".nd"},
      {"as a pattern", "*.nd2", ".nd2"},
      {"separated by blanks", "nes fds", ".nes,.fds"},
      {"nothing of an extension", "*., .nes, *", ".nes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    Core& core = folder.Start();
    EXPECT_TRUE(core.RegisterSys("NES", c.extensions));
    EXPECT_EQ(ReadFile(folder.Data("syslist/NES.ini")),
              std::string("[VLM]\r\nSysName=NES\r\nSysExtensions=") + c.stored + "\r\n");
  }
}

// Each refusal says what is wrong with the name where that is plain (a drive, a NUL), and
// otherwise where the name would lead.
TEST(Register, NamesThatLeaveTheRecordFolderAreRefused) {
  DataFolder folder;
  Core& core = folder.Start();
  struct Case {
    std::string name;
    std::string failure;
  };
  const Case cases[] = {
      {"../escaped", "El nombre \"../escaped\" pondría el registro fuera de su carpeta."},
      {"..\\escaped", "El nombre \"..\\escaped\" pondría el registro fuera de su carpeta."},
      {"sub/../../escaped",
       "El nombre \"sub/../../escaped\" pondría el registro fuera de su carpeta."},
      {"/tmp/valmora-escaped",
       "El nombre \"/tmp/valmora-escaped\" pondría el registro fuera de su carpeta."},
      {"C:escaped",
       "El nombre \"C:escaped\" empieza por la unidad C:, y un registro se guarda siempre en su "
       "carpeta."},
      {std::string("es\0caped", 8),
       "El nombre contiene un carácter NUL, que ningún nombre de archivo puede llevar."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    std::string failure;
    EXPECT_FALSE(core.RegisterApp(c.name, "", "", "x", "", "", "", &failure));
    EXPECT_EQ(failure, c.failure);
    EXPECT_FALSE(core.RegisterSys(c.name, ".x", &failure));
    EXPECT_EQ(failure, c.failure);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Data("syslist/es.ini")));
  EXPECT_FALSE(std::filesystem::exists(folder.Data("escaped.ini")));
  EXPECT_FALSE(std::filesystem::exists("/tmp/valmora-escaped.ini"));
}

TEST(Register, NamesThatStayInsideAreWritten) {
  DataFolder folder;
  std::filesystem::create_directories(folder.root.path() / "valmora" / "syslist" / "Nintendo");
  Core& core = folder.Start();
  EXPECT_TRUE(core.RegisterSys("Nintendo/NES", ".nes"));
  EXPECT_TRUE(core.RegisterSys("Nintendo/../SNES", ".sfc"));
  EXPECT_TRUE(std::filesystem::exists(folder.Data("syslist/Nintendo/NES.ini")));
  EXPECT_TRUE(std::filesystem::exists(folder.Data("syslist/SNES.ini")));
}

TEST(Register, FailedWriteIsToldAndTheResultSaysWhetherAFileIsThere) {
  DataFolder folder;
  Core& core = folder.Start();
  std::filesystem::remove_all(folder.root.path() / "valmora" / "applist");
  std::string failure;
  EXPECT_FALSE(core.RegisterApp("Emu", "", "", "emu.exe", "", "", "", &failure));
  EXPECT_FALSE(failure.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.root.path() / "valmora" / "applist"))
      << "the folder is not created";

  if (!testing::PermissionBitsHold()) {
    GTEST_SKIP() << "folder permissions do not hold for this process";
  }
  WriteFile(folder.Data("syslist/NES.ini"), "[VLM]\r\nSysName=NES\r\n");
  std::filesystem::permissions(folder.root.path() / "valmora" / "syslist",
                               std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  failure.clear();
  // An older file is still there, so the result is true; the failure is told all the same.
  EXPECT_TRUE(core.RegisterSys("NES", ".nes", &failure));
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(ReadFile(folder.Data("syslist/NES.ini")), "[VLM]\r\nSysName=NES\r\n");
}

}  // namespace
}  // namespace valmora
