#pragma once

#include <string>
#include <vector>

#include "core/messages.h"

namespace valmora {

// What the command line asks for. The first argument alone chooses the action; the ones after
// it are its values by position.
struct CommandLineRequest {
  enum class Action {
    None,
    InstallApp,
    RegisterFileAssociation,
    RegisterApp,
    RegisterSys,
    FindApps,
    Play,
    Help,
    Version
  };

  Action action = Action::None;
  // The action's values in order, a missing one empty: the package file for InstallApp, the
  // seven app record values for RegisterApp, SysName and SysExtensions for RegisterSys, the file
  // for Play.
  std::vector<std::string> values;
};

// Reads the arguments that follow the program itself. Switches match exactly, letter case
// included, and so does the package extension ".valmora".
CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text: one line per switch, each followed by the current text of its message, and
// a last line naming `data_folder`, the data folder in use, which may be the user's own.
std::string CommandLineHelp(const MessageTable& messages, const std::string& data_folder);

}  // namespace valmora
