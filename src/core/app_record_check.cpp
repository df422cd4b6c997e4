#include "app_record_check.h"

#include <algorithm>
#include <optional>

#include "app_program.h"
#include "core.h"
#include "shown_text.h"
#include "text_compare.h"
#include "truth_text.h"

namespace valmora {
std::vector<std::string> CheckAppRecord(const Core& core, const std::string& AppFolder,
                                        const std::string& AppFolderFullPath,
                                        const std::string& AppExecutable,
                                        const std::vector<std::string>& tags) {
  const MessageTable& messages = core.Messages();
  std::vector<std::string> problems;
  // An empty value is not written, and a missing key reads as False.
  const std::optional<bool> full_path =
      AppFolderFullPath.empty() ? false : ReadTruthText(AppFolderFullPath);
  if (!full_path) {
    problems.push_back(messages.Format(rsvalordeverdadnovalido, Quoted(AppFolderFullPath)));
  }
  for (const std::string& tag : tags) {
    const bool names_a_system = std::any_of(
        core.Systems().begin(), core.Systems().end(),
        [&tag](const SystemRecord& system) { return SameTextIgnoringCase(system.SysName, tag); });
    if (!tag.empty() && !names_a_system) {
      problems.push_back(messages.Format(rssistemanoexiste, Quoted(tag)));
    }
  }
  const AppProgram program = LocateAppProgram(core.platform(), core.GetAppFolderPath(), AppFolder,
                                              full_path.value_or(false), AppExecutable);
  if (!program.found) {
    problems.push_back(ProgramNotFound(messages, program));
  }
  return problems;
}

}  // namespace valmora
