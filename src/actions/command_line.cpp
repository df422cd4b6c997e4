#include <string>
#include <vector>

#include "actions/command_line_parse.h"
#include "core/app_record_check.h"
#include "core/core.h"
#include "core/file_access.h"
#include "core/play_choice.h"
#include "core/program_version.h"
#include "core/shown_text.h"
#include "core/typed_list.h"

namespace valmora {
namespace {

std::string NotWritten(const MessageTable& messages, const std::string& file,
                       const std::string& reason) {
  return messages.Format(rsnosepuedeguardar, Quoted(file)) + "\n" + reason;
}

}  // namespace

bool Core::ProcessCommandLine(const std::vector<std::string>& arguments, bool& succeeded) {
  using Action = CommandLineRequest::Action;
  const CommandLineRequest request = ParseCommandLine(arguments);
  const std::vector<std::string>& v = request.values;
  // The record writers and the registration keep their own results; a failure they report
  // is told in words, and makes the exit status say so.
  std::string failure;
  succeeded = true;
  // The record files the catalog left out are told once, on standard error also with a
  // display, as a script runs the action; a play that the window is to show tells them there.
  const auto tell_left_out = [this] {
    if (const std::string report = LeftOutRecordsReport(); !report.empty()) {
      ConsoleMessageSink().ShowMessage(report, MessageKind::Failure);
    }
  };
  if (request.action != Action::None && request.action != Action::Help &&
      request.action != Action::Play) {
    tell_left_out();
  }
  switch (request.action) {
    case Action::None:
      return false;
    case Action::InstallApp:
      succeeded = InstallApp(v[0]);
      return true;
    case Action::RegisterFileAssociation:
      RegisterFileAssociation(&failure);
      break;
    case Action::RegisterApp:
      // The record is written as given, so that a script can register an emulator before it
      // is installed; what looks wrong about a written record is told on standard error, also
      // with a display, where a message box would stop the script.
      if (RegisterApp(v[0], v[1], v[2], v[3], v[4], v[5], v[6], &failure) && failure.empty()) {
        for (const std::string& problem :
             CheckAppRecord(*this, v[1], v[2], v[3], ReadTypedList(v[6]))) {
          ConsoleMessageSink().ShowMessage(problem, MessageKind::Failure);
        }
      }
      if (!failure.empty()) {
        failure = NotWritten(Messages(), GetAppListFolderPath() + v[0] + ".ini", failure);
      }
      break;
    case Action::RegisterSys:
      RegisterSys(v[0], v[1], &failure);
      if (!failure.empty()) {
        failure = NotWritten(Messages(), GetSysListFolderPath() + v[0] + ".ini", failure);
      }
      break;
    case Action::FindApps: {
      const FindAppsReport report = FindApps();
      ShowFindAppsReport(report);
      succeeded = !report.Failed();
      return true;
    }
    case Action::Play: {
      // A choice that is not certain is the window's to show, with the file chosen.
      const std::string file = AbsoluteFilePath(v[0]);
      const PlayChoice choice = ChoosePlay(*this, file);
      if (!choice.settled) {
        return false;
      }
      tell_left_out();
      succeeded =
          Play(file, choice.system ? Systems()[*choice.system].SysName : std::string(), choice.app);
      return true;
    }
    case Action::Help:
      ShowMessage(CommandLineHelp(Messages(), GetRootFolderPath() + DataFolder()),
                  MessageKind::Information);
      break;
    case Action::Version:
      // For scripts and bug reports: always a line on standard output, also with a display.
      ConsoleMessageSink().ShowMessage(std::string(kProgramNameAndVersion),
                                       MessageKind::Information);
      break;
  }
  if (!failure.empty()) {
    ShowMessage(failure, MessageKind::Failure);
    succeeded = false;
  }
  return true;
}

}  // namespace valmora
