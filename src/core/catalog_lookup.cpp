#include "file_name.h"
#include "uvlm.h"

namespace valmora {

void TVLM::ListApps(std::vector<std::string>& names) const {
  names.clear();
  names.reserve(m_Apps.size());
  for (const TAppRecord& app : m_Apps) {
    names.push_back(app.AppName);
  }
}

void TVLM::ListSystems(std::vector<std::string>& names) const {
  names.clear();
  names.reserve(m_Systems.size());
  for (const TSysRecord& system : m_Systems) {
    names.push_back(system.SysName);
  }
}

void TVLM::ListAppsByTag(const std::string& tag, std::vector<std::string>& names) const {
  names.clear();
  const std::vector<size_t>& positions = m_apps_by_tag.Find(tag);
  names.reserve(positions.size());
  for (const size_t position : positions) {
    names.push_back(m_Apps[position].AppName);
  }
}

void TVLM::ListSystemsByFile(const std::string& file_name, std::vector<std::string>& names) const {
  names.clear();
  const std::vector<size_t>& positions = m_systems_by_extension.Find(ExtensionOf(file_name));
  names.reserve(positions.size());
  for (const size_t position : positions) {
    names.push_back(m_Systems[position].SysName);
  }
}

std::vector<size_t> TVLM::FindSystemsByFile(const std::string& file_name) const {
  return m_systems_by_extension.Find(ExtensionOf(file_name));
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
