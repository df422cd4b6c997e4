#pragma once

#include <functional>
#include <string>

#include "file_access.h"

namespace valmora {

class MessageTable;
class Platform;

// The program an app record starts and the folder it runs in.
struct AppProgram {
  // The program file; when a search found none, the bare name that was looked for.
  std::string executable;
  std::string working_folder;
  // The bare name was looked up on the system's search path.
  bool searched = false;
  // `executable` names an existing file.
  bool found = false;
};

// Tells whether a path names an existing file that is not a folder; IsExistingFile unless the
// caller keeps what it learnt about paths that many apps share.
using FileTest = std::function<bool(const std::string& path)>;

// Works out where an app's program is. As always, the program is the app's folder (beneath
// `apps_folder` unless AppFolderFullPath) and AppExecutable with one delimiter between them.
// Besides that, an AppExecutable that is a full path stands alone, and a bare name with no folder
// that the apps folder does not hold is the program the system's search path finds. An app with no
// folder runs in the folder of a program given by its full path, and otherwise in the apps folder.
AppProgram LocateAppProgram(const Platform& platform, const std::string& apps_folder,
                            const std::string& AppFolder, bool AppFolderFullPath,
                            const std::string& AppExecutable,
                            const FileTest& is_file = IsExistingFile);

// Whether AppExecutable names its program without the app's folder: a full path, or a bare
// name for the system's search path.
bool NeedsNoFolder(const std::string& AppExecutable);

// Says that the program is missing: the file that is not there (or is a folder), or the name
// that the search path does not know.
std::string ProgramNotFound(const MessageTable& messages, const AppProgram& program);

}  // namespace valmora
