#include "listed_app_problems.h"

#include "core/core.h"

namespace valmora {

void ListedAppProblems::List(const Core& core, std::vector<size_t> positions) {
  m_core = &core;
  m_positions = std::move(positions);
  m_found.assign(m_positions.size(), std::nullopt);
  // Anew, so that a program installed or removed meanwhile is seen.
  m_files.emplace(core.platform(), core.GetAppFolderPath());
}

QString ListedAppProblems::Of(int row) {
  if (row < 0 || static_cast<size_t>(row) >= m_positions.size()) {
    return {};
  }
  std::optional<QString>& found = m_found[static_cast<size_t>(row)];
  if (!found) {
    const AppRecord& app = m_core->Apps()[m_positions[static_cast<size_t>(row)]];
    const std::optional<MissingAppFile> missing = m_files->FindMissingFile(app);
    found =
        missing
            ? QString::fromStdString(MissingAppFileText(m_core->Messages(), app.AppName, *missing))
            : QString();
  }
  return *found;
}

}  // namespace valmora
