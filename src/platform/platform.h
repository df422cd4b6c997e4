#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/emulator_places.h"
#include "platform/file_association.h"

namespace valmora {

// The user's language: FallbackLang is two lower-case letters ("es"), Lang joins it to the
// two-letter country code with "_" ("es_AR"). Either is empty when the system gives none.
struct LanguageCodes {
  std::string FallbackLang;
  std::string Lang;
};

// How a started app ended with a failure: its exit status, or on Linux the signal that ended
// it, with the system's name for it where there is one ("3", "11 (SIGSEGV)",
// "3221225477 (0xC0000005)"). The caller puts it into the user's language.
struct AppFailure {
  bool by_signal = false;
  std::string code;
};

// Why the system refused to start a program: its own words, and whether what it refused was
// the working folder rather than the program. The caller names both in the user's language.
struct StartFailure {
  bool folder_refused = false;
  std::string system_reason;
};

// How a started app is looked after once it runs: where its output goes, and who hears when
// it ends with a failure soon after its start.
struct ProcessWatch {
  // The file that takes the app's standard output and error, emptied at the start and kept
  // to the last of what the app wrote however long it runs. Empty: the app writes where the
  // program writes.
  std::string log_file;
  // Called at most once, on a thread of the platform, when the app ends within the first
  // seconds with a failure; `failure` says how. Never called once the platform is gone.
  std::function<void(const AppFailure& failure)> on_early_failure;
};

// The operating-system services the program needs, so that the core runs the same against
// the real system, in tests and on every supported system. Paths are UTF-8.
class Platform {
 public:
  virtual ~Platform() = default;

  // Full path of the running program file, as the system reports it for the program itself.
  virtual std::string ProgramFilePath() const = 0;

  // Whether this process may write into `folder`, or make it where it is missing, as far as
  // the system tells without writing anything. Every start asks it of the data folder beside
  // the program, so it costs one question to the system where it can.
  virtual bool FolderWritable(const std::string& folder) const = 0;

  // Where this user's own data folder goes when the one beside the program cannot be written:
  // "$XDG_DATA_HOME/valmora" on Linux, "%LOCALAPPDATA%\Valmora" on Windows. Empty when the
  // system names no such place.
  virtual std::string UserDataFolder() const = 0;

  // The program's arguments, without the program itself, as UTF-8. Where the system keeps
  // the command line in another form, it is read from there rather than from `argv`.
  virtual std::vector<std::string> Arguments(int argc, char** argv) const = 0;

  // Whether windows can be shown: a display that answers, or a toolkit platform chosen that
  // needs none. When a display is set but does not answer, `unreachable` names the setting
  // as the user made it ("DISPLAY=:5"); otherwise it is left empty.
  virtual bool HasDisplay(std::string& unreachable) const = 0;

  virtual LanguageCodes UserLanguage() const = 0;

  // The full path of the program that the system's search path finds for a bare file name
  // (on Linux also in /usr/games, where Debian puts emulators); empty when none is found.
  // Folders of the search path that are not full paths are passed over.
  virtual std::string FindProgram(const std::string& name) const = 0;

  // The system's short (8.3) form of a path; where the system has no short names, the path
  // itself. Empty when the system gives none (a missing path).
  virtual std::string ShortPathName(const std::string& path) const = 0;

  // Opens a web address in the user's default browser, or a file (given by its path) in the
  // program the desktop opens its type with; false when nothing could be started.
  virtual bool OpenUrl(const std::string& url) = 0;

  // Starts a program in `folder` with `arguments` and returns at once, without waiting for it;
  // the app outlives the program. False when the system refuses; `failure` then says why.
  virtual bool StartProcess(const std::string& executable, const std::string& folder,
                            const std::vector<std::string>& arguments, const ProcessWatch& watch,
                            StartFailure& failure) = 0;

  // A new file-association component for one registration run, writing where this system
  // keeps file types.
  virtual std::unique_ptr<FileAssociation> CreateFileAssociation() = 0;

  // Bytes the user may still write on the volume that holds `folder` (which need not exist
  // yet); nothing when the system cannot tell. Installations check it before writing.
  virtual std::optional<uint64_t> FreeSpace(const std::string& folder) const = 0;

  // Where this system's installed emulators may be, as the user's environment sets it now.
  virtual EmulatorPlaces EmulatorSearchPlaces() const = 0;
};

std::unique_ptr<Platform> CreateSystemPlatform();

}  // namespace valmora
