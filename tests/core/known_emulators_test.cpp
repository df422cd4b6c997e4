// Which emulators the download entry offers for a system, and in what state.

#include "core/known_emulators.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace valmora {
namespace {

using State = KnownEmulator::State;

EmulatorDefinition Definition(std::string name, std::vector<std::string> systems,
                              bool has_program = true) {
  EmulatorDefinition definition;
  definition.name = std::move(name);
  definition.systems = std::move(systems);
  definition.home_page = "https://example.org/" + definition.name;
  if (has_program) {
    definition.linux_programs = {"emu"};
    definition.parameters = {"%1:s"};
  } else {
    definition.retroarch_cores = {"core_libretro"};
  }
  return definition;
}

FoundEmulator Found(std::string app_name, std::string definition, std::string host = "") {
  FoundEmulator emulator;
  emulator.app_name = std::move(app_name);
  emulator.folder = "/usr/games/";
  emulator.executable = "emu";
  emulator.definition = std::move(definition);
  emulator.host = std::move(host);
  return emulator;
}

std::vector<std::pair<std::string, State>> NamesAndStates(const std::vector<KnownEmulator>& known) {
  std::vector<std::pair<std::string, State>> names;
  for (const KnownEmulator& emulator : known) {
    names.emplace_back(emulator.name, emulator.state);
  }
  return names;
}

TEST(KnownEmulators, FoundFirstThenListedThenMissingForTheSystemAsked) {
  const std::vector<EmulatorDefinition> definitions = {
      Definition("Stella", {"Atari 2600"}),
      Definition("Mednafen", {"Atari Lynx", "Atari 2600"}),
      Definition("Handy", {"Atari Lynx"}, false),
      Definition("RetroArch", {}),
      Definition("Beetle", {"Atari 2600"}, false),
  };
  const std::vector<FoundEmulator> found = {Found("Mednafen", "Mednafen"),
                                            Found("RetroArch", "RetroArch"),
                                            Found("RetroArch (Handy)", "Handy", "RetroArch")};
  const std::set<std::string> apps = {"RetroArch"};
  struct Case {
    const char* name;
    std::string system;
    std::vector<std::pair<std::string, State>> expected;
  };
  const Case cases[] = {
      {"a system",
       "Atari 2600",
       {{"Mednafen", State::Found},
        {"Stella", State::Missing},
        {"RetroArch (Beetle)", State::Missing}}},
      {"letter case ignored",
       "atari LYNX",
       {{"Mednafen", State::Found}, {"RetroArch (Handy)", State::Found}}},
      {"no system: all of them",
       "",
       {{"Mednafen", State::Found},
        {"RetroArch (Handy)", State::Found},
        {"RetroArch", State::Listed},
        {"Stella", State::Missing},
        {"RetroArch (Beetle)", State::Missing}}},
      {"a system no definition serves", "Sega Saturn", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, State>> known;
    for (const KnownEmulator& emulator :
         KnownEmulatorsFor(definitions, found, c.system,
                           [&](const std::string& name) { return apps.contains(name); })) {
      known.emplace_back(emulator.name, emulator.state);
      EXPECT_EQ(emulator.found.has_value(), emulator.state != State::Missing) << emulator.name;
      EXPECT_TRUE(emulator.home_page.starts_with("https://example.org/")) << emulator.name;
    }
    EXPECT_EQ(known, c.expected);
  }
}

// The definitions come sorted by name, where a core's ("Beetle PSX") may stand before its host.
TEST(KnownEmulators, CoresFollowTheirHostInEachGroup) {
  EmulatorDefinition stella = Definition("Stella", {"Atari 2600"});
  stella.retroarch_cores = {"stella_libretro"};
  const std::vector<EmulatorDefinition> definitions = {
      Definition("Beetle PSX", {"Sony PlayStation"}, false),
      Definition("Mednafen", {"Sony PlayStation"}),
      Definition("RetroArch", {}),
      Definition("SameBoy", {"Nintendo Game Boy"}),
      stella,
  };
  // In the order the finder gives them: the cores after every program.
  const std::vector<FoundEmulator> everything = {
      Found("Mednafen", "Mednafen"),
      Found("RetroArch", "RetroArch"),
      Found("SameBoy", "SameBoy"),
      Found("Stella", "Stella"),
      Found("RetroArch (Beetle PSX)", "Beetle PSX", "RetroArch"),
      Found("RetroArch (Stella)", "Stella", "RetroArch"),
  };
  struct Case {
    const char* name;
    std::vector<FoundEmulator> found;
    std::set<std::string> apps;
    std::vector<std::pair<std::string, State>> expected;
  };
  const Case cases[] = {
      {"all found",
       everything,
       {},
       {{"Mednafen", State::Found},
        {"RetroArch", State::Found},
        {"RetroArch (Beetle PSX)", State::Found},
        {"RetroArch (Stella)", State::Found},
        {"SameBoy", State::Found},
        {"Stella", State::Found}}},
      {"the host already an app: its cores stand where it would",
       everything,
       {"RetroArch", "Mednafen"},
       {{"RetroArch (Beetle PSX)", State::Found},
        {"RetroArch (Stella)", State::Found},
        {"SameBoy", State::Found},
        {"Stella", State::Found},
        {"Mednafen", State::Listed},
        {"RetroArch", State::Listed}}},
      {"nothing found",
       {},
       {},
       {{"Mednafen", State::Missing},
        {"RetroArch", State::Missing},
        {"RetroArch (Beetle PSX)", State::Missing},
        {"SameBoy", State::Missing},
        {"Stella", State::Missing}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NamesAndStates(KnownEmulatorsFor(
                  definitions, c.found, "",
                  [&](const std::string& name) { return c.apps.contains(name); })),
              c.expected);
  }
}

}  // namespace
}  // namespace valmora
