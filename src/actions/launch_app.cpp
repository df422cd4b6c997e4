#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actions/app_watch.h"
#include "actions/parameter_template.h"
#include "core/app_program.h"
#include "core/core.h"
#include "core/file_access.h"
#include "core/missing_app_file.h"
#include "core/shown_text.h"
#include "platform/platform.h"

namespace valmora {
namespace {

// File names come from the file box as typed or dropped, so any of the three separators
// may end the folder, whatever system the program runs on.
std::string FolderPart(const std::string& file_name) {
  const size_t last = file_name.find_last_of("\\/:");
  return last == std::string::npos ? std::string() : file_name.substr(0, last + 1);
}

// Values 1 to 4 are the file, its folder and their short forms; value 0 is the app's folder.
bool NamesTheFile(const UsedValues& used) {
  return (used & ~UsedValues(1)).any();
}

// The labels name the placeholders literally, so that a template can be checked against
// the values it receives.
std::string LaunchReport(const std::string& executable, const std::vector<std::string>& arguments,
                         const TemplateValues& values) {
  constexpr std::string_view kLineBreak = "\r\n";
  std::string report = "Executable: " + executable;
  report += kLineBreak;
  report += "Parameters: ";
  for (const std::string& argument : arguments) {
    report += argument;
    report += kLineBreak;
  }
  report += kLineBreak;
  static constexpr std::string_view kLabels[] = {
      "%0:s AppFolder: ", "%1:s FileName: ", "%2:s FileFolder: ", "%3:s ShortFileName: ",
      "%4:s ShortFileFolder: "};
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      report += kLineBreak;
    }
    report += kLabels[i];
    report += values[i];
  }
  return report;
}

}  // namespace

bool Core::LaunchApp(const std::string& AppName, const std::string& FileName) {
  if (AppName.empty()) {
    return false;
  }
  std::string executable;
  std::vector<std::string> arguments;
  // Values 0 to 4 of the template: working folder, FileName, FileFolder, ShortFileName,
  // ShortFileFolder.
  TemplateValues values;
  std::string& working_folder = values[0];
  values[1] = FileName;
  bool success = true;

  // Every record of that name takes part, so a duplicate adds its arguments and checks.
  for (const AppRecord& app : Apps()) {
    if (app.AppName != AppName) {
      continue;
    }
    const AppProgram program = LocateAppProgram(platform(), GetAppFolderPath(), app.AppFolder,
                                                app.AppFolderFullPath, app.AppExecutable);
    executable = program.executable;
    working_folder = program.working_folder;

    const bool file_chosen = !FileName.empty();
    bool file_found = false;
    if (file_chosen) {
      std::string& FileFolder = values[2];
      std::string& ShortFileName = values[3];
      std::string& ShortFileFolder = values[4];
      FileFolder = FolderPart(FileName);
      ShortFileFolder = platform().ShortPathName(FileFolder);
      ShortFileName = platform().ShortPathName(FileName);
      file_found = IsExistingFile(FileName);
      if (!file_found) {
        ShowMessage(Messages().Format(rselarchivonoexiste, Quoted(FileName)), MessageKind::Failure);
        success = false;
      }
    }
    if (!file_chosen || file_found) {
      for (const std::string& entry : app.AppParameters) {
        std::string argument;
        std::string error;
        UsedValues used;
        if (!FillTemplateEntry(entry, values, argument, Messages(), error, &used)) {
          ShowMessage(error, MessageKind::Failure);
          return false;
        }
        // Without a file only the entries that carry it go: an emulator still gets the
        // switches it needs to start at all, such as the core to load.
        if (!file_chosen && NamesTheFile(used)) {
          continue;
        }
        arguments.push_back(std::move(argument));
      }
    }

    // A core that is gone would make the program fail with a message of its own that names
    // neither the app nor the file.
    if (const auto missing = FindMissingAppFile(program, app.AppParameters)) {
      ShowMessage(MissingAppFileText(Messages(), AppName, *missing), MessageKind::Failure);
      success = false;
    }
  }

  if (Debug()) {
    ShowMessage(LaunchReport(executable, arguments, values));
  }
  if (!success) {
    return false;
  }
  // A name that no record has leaves the executable empty; the system's refusal says so.
  StartFailure failure;
  if (!platform().StartProcess(executable, working_folder, arguments, WatchForApp(*this, AppName),
                               failure)) {
    ShowMessage(
        failure.folder_refused
            ? Messages().Format(rsnosepuedeiniciarencarpeta,
                                {Quoted(executable), Quoted(working_folder), failure.system_reason})
            : Messages().Format(rsnosepuedeiniciarprograma,
                                {Quoted(executable), failure.system_reason}),
        MessageKind::Failure);
    return false;
  }
  return true;
}

bool Core::Play(const std::string& file, const std::string& system, const std::string& app) {
  if (!LaunchApp(app, file)) {
    return false;
  }
  RememberPlay(file, system, app);
  return true;
}

}  // namespace valmora
