#include "actions/command_line_parse.h"

#include "core/file_name.h"
#include "core/shown_text.h"

namespace valmora {
namespace {

using Action = CommandLineRequest::Action;

// Argument `first` and the `count` after it; arguments past the end are empty.
std::vector<std::string> Values(const std::vector<std::string>& arguments, size_t first,
                                size_t count) {
  std::vector<std::string> values(count);
  for (size_t i = 0; i < count && first + i < arguments.size(); ++i) {
    values[i] = arguments[first + i];
  }
  return values;
}

}  // namespace

CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    return {};
  }
  const std::string& first = arguments[0];
  if (ExtensionOf(first) == ".valmora") {
    return {Action::InstallApp, {first}};
  }
  if (first == "-RegisterFileAssociation") {
    return {Action::RegisterFileAssociation, {}};
  }
  if (first == "-RegisterApp") {
    return {Action::RegisterApp, Values(arguments, 1, 7)};
  }
  if (first == "-RegisterSys") {
    return {Action::RegisterSys, Values(arguments, 1, 2)};
  }
  if (first == "-InstallApp") {
    return {Action::InstallApp, Values(arguments, 1, 1)};
  }
  if (first == "-FindApps") {
    return {Action::FindApps, {}};
  }
  if (first == "-Play") {
    return {Action::Play, Values(arguments, 1, 1)};
  }
  if (first == "-?") {
    return {Action::Help, {}};
  }
  if (first == "--version") {
    return {Action::Version, {}};
  }
  return {};
}

std::string CommandLineHelp(const MessageTable& messages, const std::string& data_folder) {
  return "[-?] " + messages.Text(rsparamayuda) + "\r\n" + "[-RegisterFileAssociation] " +
         messages.Text(rsparamregfileassoc) + "\r\n" +
         "[-RegisterApp] [\"AppName\"] [\"AppFolder\"] [\"AppFolderFullPath\"] "
         "[\"AppExecutable\"] [\"AppWeb\"] [\"AppParameters\"] [\"AppTags\"] " +
         messages.Text(rsparamregapp) + "\r\n" +
         "[-RegisterSys] [\"SysName\"] [\"SysExtensions\"] " + messages.Text(rsparamregsys) +
         "\r\n" + "[-InstallApp] [\"FileName\"] " + messages.Text(rsparaminsapp) + "\r\n" +
         "[-FindApps] " + messages.Text(rsparambuscarapps) + "\r\n" + "[-Play] [\"FileName\"] " +
         messages.Text(rsparamjugar) + "\r\n" +
         messages.Format(rscarpetadatosenuso, Quoted(data_folder));
}

}  // namespace valmora
