#include "support/child_process.h"

#include "core/file_access.h"

namespace valmora::testing {

std::vector<std::string> Environment(const std::vector<std::string>& leave_out,
                                     const std::vector<std::string>& add) {
  std::vector<std::string> environment;
  for (std::string& entry : ProcessEnvironment()) {
    bool kept = true;
    for (const std::string& name : leave_out) {
      kept = kept && !entry.starts_with(name + "=");
    }
    if (kept) {
      environment.push_back(std::move(entry));
    }
  }
  environment.insert(environment.end(), add.begin(), add.end());
  return environment;
}

// Windows has no display variables; they are left out all the same, as on other systems.
ChildOutcome RunWithoutDisplay(const std::filesystem::path& program,
                               const std::filesystem::path& working_folder,
                               const std::vector<std::string>& arguments) {
  return RunChild(Utf8FromPath(program), arguments, working_folder,
                  Environment({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}));
}

}  // namespace valmora::testing
