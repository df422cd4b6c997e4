// Emulator definitions: what makes one usable, and the definitions the program ships.

#include "core/emulator_definition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/ini_file.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::WriteFile;

// The default texts, as a Spanish user reads them.
const MessageTable kMessages;

TEST(EmulatorDefinition, ReadsEveryKeyAsItsList) {
  std::string problem;
  const auto definition = ReadEmulatorDefinition(
      IniFile::FromText("[Emulator]\r\nName=Mednafen\r\nLinuxPrograms=mednafen\r\n"
                        "FlatpakIds=com.github.mednafen\r\nAppImages=Mednafen\r\n"
                        "WindowsPrograms=Mednafen\\mednafen.exe,mednafen.exe\r\n"
                        "RetroArchCores=mednafen_psx_libretro\r\nParameters=-force_module,psx,"
                        "%1:s\r\nCoreParameters=--verbose\r\n"
                        "Systems=\"Sony PlayStation\",\"Atari Lynx\"\r\n"
                        "HomePage=https://mednafen.github.io/\r\n"),
      kMessages, problem);
  ASSERT_TRUE(definition) << problem;
  EXPECT_EQ(definition->name, "Mednafen");
  EXPECT_EQ(definition->linux_programs, std::vector<std::string>{"mednafen"});
  EXPECT_EQ(definition->flatpak_ids, std::vector<std::string>{"com.github.mednafen"});
  EXPECT_EQ(definition->appimages, std::vector<std::string>{"Mednafen"});
  EXPECT_EQ(definition->windows_programs,
            (std::vector<std::string>{"Mednafen\\mednafen.exe", "mednafen.exe"}));
  EXPECT_EQ(definition->retroarch_cores, std::vector<std::string>{"mednafen_psx_libretro"});
  EXPECT_EQ(definition->parameters, (std::vector<std::string>{"-force_module", "psx", "%1:s"}));
  EXPECT_EQ(definition->core_parameters, std::vector<std::string>{"--verbose"});
  EXPECT_EQ(definition->systems, (std::vector<std::string>{"Sony PlayStation", "Atari Lynx"}));
  EXPECT_EQ(definition->home_page, "https://mednafen.github.io/");
}

TEST(EmulatorDefinition, UnusableDefinitionsSayWhy) {
  struct Case {
    const char* name;
    const char* text;
    const char* problem;  // empty when the definition is usable
  };
  const Case cases[] = {
      {"no section", "Name=X\r\nLinuxPrograms=x\r\nParameters=%1:s\r\nSystems=MSX\r\n",
       "no tiene Name en la sección [Emulator]"},
      {"name that is no file name", "[Emulator]\r\nName=a/b\r\nLinuxPrograms=x\r\n",
       "su Name \"a/b\" no puede nombrar un archivo de registro"},
      {"nowhere to look", "[Emulator]\r\nName=X\r\nParameters=%1:s\r\nSystems=MSX\r\n",
       "no nombra ningún programa ni núcleo de RetroArch"},
      {"program without template", "[Emulator]\r\nName=X\r\nLinuxPrograms=x\r\nSystems=MSX\r\n",
       "no tiene Parameters"},
      {"systems are optional", "[Emulator]\r\nName=X\r\nLinuxPrograms=x\r\nParameters=%1:s\r\n",
       ""},
      {"a core needs no template", "[Emulator]\r\nName=X\r\nRetroArchCores=x\r\nSystems=MSX\r\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const bool usable =
        ReadEmulatorDefinition(IniFile::FromText(c.text), kMessages, problem).has_value();
    EXPECT_EQ(usable, std::string(c.problem).empty());
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(EmulatorDefinition, MalformedFileIsNamedAndTheOthersStillLoad) {
  testing::TempFolder folder;
  WriteFile(folder.Join("Broken.ini"), "[Emulator]\r\nName=Broken\r\n");
  WriteFile(folder.Join("Good.ini"),
            "[Emulator]\r\nName=Good\r\nLinuxPrograms=good\r\nParameters=%1:s\r\nSystems=MSX\r\n");
  const EmulatorDefinitions definitions = LoadEmulatorDefinitions(folder.Text(), kMessages);
  ASSERT_EQ(definitions.usable.size(), 1u);
  EXPECT_EQ(definitions.usable[0].name, "Good");
  EXPECT_EQ(definitions.malformed,
            std::vector<std::string>{folder.Join("Broken.ini") +
                                     ": no nombra ningún programa ni núcleo de RetroArch"});
}

// The definitions as they ship: each usable, for systems of the starter
// catalog, and together serving most of it.
TEST(ShippedEmulatorDefinitions, EachIsUsableAndServesStarterSystems) {
  const EmulatorDefinitions shipped =
      LoadEmulatorDefinitions(VALMORA_EMULATOR_DEFINITIONS "/", kMessages);
  EXPECT_EQ(shipped.malformed, std::vector<std::string>{});
  EXPECT_GE(shipped.usable.size(), 25u);

  testing::DataFolder folder;
  for (const auto& entry : std::filesystem::directory_iterator(VALMORA_STARTER_CATALOG)) {
    std::filesystem::copy_file(
        entry.path(), std::filesystem::path(folder.Data("syslist")) / entry.path().filename());
  }
  const Core& core = folder.Start();
  std::set<std::string> starter;
  for (const SystemRecord& system : core.Systems()) {
    starter.insert(system.SysName);
  }
  std::set<std::string> served;
  std::set<std::string> names;
  for (const EmulatorDefinition& definition : shipped.usable) {
    SCOPED_TRACE(definition.name);
    EXPECT_TRUE(names.insert(definition.name).second) << "named twice";
    EXPECT_TRUE(definition.home_page.starts_with("https://")) << definition.home_page;
    // An emulator of a system opens the file it is given.
    if (definition.HasPrograms() && !definition.systems.empty()) {
      EXPECT_TRUE(std::ranges::any_of(definition.parameters, [](const std::string& entry) {
        return entry.find("%1:s") != std::string::npos;
      }));
    }
    for (const std::string& system : definition.systems) {
      EXPECT_TRUE(starter.contains(system)) << system;
      served.insert(system);
    }
  }
  EXPECT_GE(served.size(), 45u);
}

}  // namespace
}  // namespace valmora
