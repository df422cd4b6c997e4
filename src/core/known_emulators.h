#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emulator_definition.h"
#include "emulator_finder.h"

namespace valmora {

// An emulator that the definitions know, as the apps list's download entry offers it.
struct KnownEmulator {
  // In the order the list shows them.
  enum class State {
    // Installed on this machine and not yet an app: one click makes it one.
    Found,
    // Installed, and an app of its name exists already.
    Listed,
    // Not installed: its home page says how to get it.
    Missing,
  };

  // The app name it has or would get.
  std::string name;
  State state = State::Missing;
  std::string home_page;
  // Where it is installed; nothing while it is missing.
  std::optional<FoundEmulator> found;
};

// The emulators the definitions know for the system named `system` (ignoring case), or all of
// them when `system` is empty. The ones found and not yet apps come first, as they are what
// the user most likely came for, then those already listed, then the missing ones; each group
// keeps the definitions' order, except that the cores a program runs (RetroArch's) follow that
// program's place, whatever their own names. A definition counts as missing only when nothing of it
// was found. `has_app` tells whether an app of a given name exists.
std::vector<KnownEmulator> KnownEmulatorsFor(
    const std::vector<EmulatorDefinition>& definitions, const std::vector<FoundEmulator>& found,
    std::string_view system, const std::function<bool(const std::string&)>& has_app);

}  // namespace valmora
