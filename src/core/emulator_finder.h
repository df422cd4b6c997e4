#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "emulator_definition.h"
#include "platform/emulator_places.h"

namespace valmora {

// An installed emulator, ready to become an app record.
struct FoundEmulator {
  std::string app_name;
  // Full path ending in the path delimiter.
  std::string folder;
  std::string executable;
  std::vector<std::string> parameters;
  std::vector<std::string> systems;
  std::string home_page;
  // The name of the definition that found it.
  std::string definition;
  // For a core run by another emulator's program, that emulator's definition name (RetroArch);
  // empty for an emulator's own program.
  std::string host;
};

// The definition whose program runs the cores that other definitions name.
inline constexpr std::string_view kRetroArch = "RetroArch";

// The app name of a RetroArch core that the definition named `definition` knows.
std::string RetroArchCoreAppName(std::string_view definition);

// The definitions' emulators installed in `places`, each once, in the definitions' order,
// then one app for each installed RetroArch core that a definition knows. Never starts a
// program: only the places' folders are listed.
std::vector<FoundEmulator> FindEmulators(const std::vector<EmulatorDefinition>& definitions,
                                         const EmulatorPlaces& places);

}  // namespace valmora
