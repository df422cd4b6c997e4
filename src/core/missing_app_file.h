#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app_program.h"

namespace valmora {

struct AppRecord;
class MessageTable;
class Platform;

// A file that an app needs to start and that is not where its record says: its program, or
// the library core that its parameters load.
struct MissingAppFile {
  enum class Part { Program, Core };
  Part part = Part::Program;
  // The file's name as it was looked for.
  std::string name;
  // The folder it was looked for in; empty for a program the search path does not know.
  std::string folder;
  // A folder stands where the program should: the name is right, the thing is not.
  bool is_folder = false;
};

// The core file that an app's parameters load: the entry after "-L" or "--libretro", or the
// value of "--libretro=", when it is a full path with no placeholder in it. Empty otherwise:
// a core named any other way is the loading program's to find. The switches are the ones the
// libretro frontends share, so every app that loads cores this way is covered, whatever its
// program.
std::string CoreFileOf(const std::vector<std::string>& AppParameters);

// Which of the app's files is missing, given where its program was located; nothing when the
// program and any core file it loads are there. A program that is not a file costs one more
// status call, to tell a folder in its place.
std::optional<MissingAppFile> FindMissingAppFile(const AppProgram& program,
                                                 const std::vector<std::string>& AppParameters,
                                                 const FileTest& is_file = IsExistingFile);

// The sentence telling the user that the app `AppName` cannot start for want of the file, and
// where it was looked for.
std::string MissingAppFileText(const MessageTable& messages, const std::string& AppName,
                               const MissingAppFile& missing);

// Checks the apps of a list, each path once however many apps share it (the apps of RetroArch's
// cores all start the one program), so that a list costs one status call per app.
class AppFileCheck {
 public:
  AppFileCheck(const Platform& platform, std::string apps_folder)
      : m_platform(platform), m_apps_folder(std::move(apps_folder)) {}

  std::optional<MissingAppFile> FindMissingFile(const AppRecord& app);

 private:
  bool IsFile(const std::string& path);

  const Platform& m_platform;
  std::string m_apps_folder;
  std::unordered_map<std::string, bool> m_known;
};

}  // namespace valmora
