#include "app_program.h"

#include "messages.h"
#include "platform/platform.h"

namespace valmora {
namespace {

bool IsFullPath(const std::string& AppExecutable) {
  return !AppExecutable.empty() && PathFromUtf8(AppExecutable).is_absolute();
}

bool IsBareName(const std::string& AppExecutable) {
  return !AppExecutable.empty() && AppExecutable.find_first_of("\\/:") == std::string::npos;
}

}  // namespace

AppProgram LocateAppProgram(const Platform& platform, const std::string& apps_folder,
                            const std::string& AppFolder, bool AppFolderFullPath,
                            const std::string& AppExecutable, const FileTest& is_file) {
  AppProgram program;
  program.working_folder = AppFolderFullPath ? AppFolder : apps_folder + AppFolder;
  if (IsFullPath(AppExecutable)) {
    program.executable = AppExecutable;
    if (AppFolder.empty()) {
      program.working_folder = Utf8FromPath(PathFromUtf8(AppExecutable).parent_path());
    }
    program.found = is_file(program.executable);
    return program;
  }
  if (program.working_folder.empty()) {
    program.working_folder = apps_folder;
  }
  program.executable = WithDelimiter(program.working_folder) + AppExecutable;
  program.found = is_file(program.executable);
  // Emulators installed by the system (Debian puts them in /usr/games) are named by their
  // program's name alone; a record of the apps folder's own program keeps its meaning.
  if (!program.found && AppFolder.empty() && IsBareName(AppExecutable)) {
    program.searched = true;
    const std::string on_path = platform.FindProgram(AppExecutable);
    program.found = !on_path.empty();
    program.executable = program.found ? on_path : AppExecutable;
  }
  return program;
}

bool NeedsNoFolder(const std::string& AppExecutable) {
  return IsFullPath(AppExecutable) || IsBareName(AppExecutable);
}

std::string ProgramNotFound(const MessageTable& messages, const AppProgram& program) {
  const std::string quoted = '"' + program.executable + '"';
  if (program.searched) {
    return messages.Format(rsprogramanoencontrado, quoted);
  }
  return messages.Format(
      IsExistingFolder(program.executable) ? rsprogramaescarpeta : rselarchivonoexiste, quoted);
}

}  // namespace valmora
