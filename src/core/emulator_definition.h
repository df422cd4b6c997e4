#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"

namespace valmora {

class IniFile;

// The section of an emulator definition file, valmora/sys/emulators/<name>.ini.
inline constexpr std::string_view kEmulatorSection = "Emulator";

// What the program knows of one emulator: where it is installed, how it opens a file and
// which systems it serves. Definitions are data the user may add to and change.
struct EmulatorDefinition {
  std::string name;
  // Program file names looked up in the search path's folders and /usr/games.
  std::vector<std::string> linux_programs;
  // Flatpak application ids, started through the flatpak program.
  std::vector<std::string> flatpak_ids;
  // Beginnings of AppImage file names in ~/Applications, which usually carry a version.
  std::vector<std::string> appimages;
  // Windows program files, each with the folder it installs itself in under Program Files
  // or the user's programs folder ("Stella\Stella.exe"); the file name alone is looked up in
  // the search path and App Paths.
  std::vector<std::string> windows_programs;
  // Library file names, without their ending, of the RetroArch cores that are this emulator.
  std::vector<std::string> retroarch_cores;
  // The parameter template, one entry per argument.
  std::vector<std::string> parameters;
  // For a program that loads RetroArch cores: the entries that each core's app passes before
  // "-L", the core's file and the file played.
  std::vector<std::string> core_parameters;
  // Systems served, by the starter catalog's names; none for an emulator of a system the
  // catalog does not know, which is then listed among all apps only.
  std::vector<std::string> systems;
  std::string home_page;

  // Whether it names a program of its own, besides any RetroArch cores.
  bool HasPrograms() const {
    return !linux_programs.empty() || !flatpak_ids.empty() || !appimages.empty() ||
           !windows_programs.empty();
  }
};

// Reads a definition; nothing when it is not usable, and `problem` then says why in the words
// of `messages`.
std::optional<EmulatorDefinition> ReadEmulatorDefinition(const IniFile& ini,
                                                         const MessageTable& messages,
                                                         std::string& problem);

struct EmulatorDefinitions {
  std::vector<EmulatorDefinition> usable;
  // "<file>: <why>" for each definition file left out.
  std::vector<std::string> malformed;
};

// Every definition file beneath `folder`, in the order of the record files.
EmulatorDefinitions LoadEmulatorDefinitions(const std::string& folder,
                                            const MessageTable& messages);

}  // namespace valmora
