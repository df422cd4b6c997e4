#pragma once

#include <sys/wait.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace valmora {

LanguageCodes PosixUserLanguage();

bool PosixHasDisplay(std::string& unreachable);

std::string PosixFindProgram(const std::string& name);

EmulatorPlaces PosixEmulatorPlaces();

bool PosixFolderWritable(const std::string& folder);

// The user's own data folder from the values of XDG_DATA_HOME and HOME, unset ones empty.
std::string PosixUserDataFolder(std::string_view data_home, std::string_view home);

// Where a started app's output goes: the log file, and the watcher program that copies the
// output into it and outlives the launcher. Without either, the app writes where the launcher
// writes.
struct AppLog {
  std::string file;
  std::string watcher;
};

// Starts the app as the platform's StartProcess does. With a log, `ending` becomes the channel
// on which the watcher sends the AppEnding; otherwise it is -1.
bool PosixStartProcess(const std::string& executable, const std::string& folder,
                       const std::vector<std::string>& arguments, const AppLog& log, int& ending,
                       StartFailure& failure);

// How a watched app ended: its exit status, or the signal that ended it.
struct AppEnding {
  bool exited;
  int value;
};

// The AppEnding that a status from waitpid tells.
inline AppEnding EndingOf(int wait_status) {
  return {!WIFSIGNALED(wait_status),
          WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : WEXITSTATUS(wait_status)};
}

// An end that counts as a failure; nothing for an app that exited with status 0.
std::optional<AppFailure> FailureOf(const AppEnding& ending);

}  // namespace valmora
