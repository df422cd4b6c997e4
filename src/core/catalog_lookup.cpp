#include "file_name.h"
#include "sorted_names.h"
#include "uvlm.h"

namespace valmora {

void TVLM::ListApps(std::vector<std::string>& names) const {
  names.clear();
  for (const TAppRecord& app : m_Apps) {
    names.push_back(app.AppName);
  }
}

void TVLM::ListSystems(std::vector<std::string>& names) const {
  names.clear();
  for (const TSysRecord& system : m_Systems) {
    names.push_back(system.SysName);
  }
}

void TVLM::ListAppsByTag(const std::string& tag, std::vector<std::string>& names) const {
  names.clear();
  for (const TAppRecord& app : m_Apps) {
    if (HoldsName(app.AppTags, tag)) {
      names.push_back(app.AppName);
    }
  }
}

void TVLM::ListSystemsByFile(const std::string& file_name, std::vector<std::string>& names) const {
  names.clear();
  for (const size_t position : FindSystemsByFile(file_name)) {
    names.push_back(m_Systems[position].SysName);
  }
}

std::vector<size_t> TVLM::FindSystemsByFile(const std::string& file_name) const {
  std::vector<size_t> positions;
  const std::string_view extension = ExtensionOf(file_name);
  for (size_t i = 0; i < m_Systems.size(); ++i) {
    if (HoldsName(m_Systems[i].SysExtensions, extension)) {
      positions.push_back(i);
    }
  }
  return positions;
}

int TVLM::IndexOfApp(const std::string& name) const {
  for (size_t i = m_Apps.size(); i-- > 0;) {
    if (m_Apps[i].AppName == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace valmora
