#include <span>

#include "core.h"
#include "file_name.h"

namespace valmora {

void Core::ListApps(std::vector<std::string>& names) const {
  names.clear();
  names.reserve(m_apps.size());
  for (const AppRecord& app : m_apps) {
    names.push_back(app.AppName);
  }
}

void Core::ListSystems(std::vector<std::string>& names) const {
  names.clear();
  names.reserve(m_systems.size());
  for (const SystemRecord& system : m_systems) {
    names.push_back(system.SysName);
  }
}

void Core::ListAppsByTag(const std::string& tag, std::vector<std::string>& names) const {
  names.clear();
  const std::span<const size_t> positions = m_apps_by_tag.Find(tag);
  names.reserve(positions.size());
  for (const size_t position : positions) {
    names.push_back(m_apps[position].AppName);
  }
}

std::vector<size_t> Core::FindAppsByTag(const std::string& tag) const {
  const std::span<const size_t> positions = m_apps_by_tag.Find(tag);
  return {positions.begin(), positions.end()};
}

size_t Core::CountAppsByTag(const std::string& tag) const {
  return m_apps_by_tag.Find(tag).size();
}

void Core::ListSystemsByFile(const std::string& file_name, std::vector<std::string>& names) const {
  names.clear();
  const std::span<const size_t> positions = m_systems_by_extension.Find(ExtensionOf(file_name));
  names.reserve(positions.size());
  for (const size_t position : positions) {
    names.push_back(m_systems[position].SysName);
  }
}

std::vector<size_t> Core::FindSystemsByFile(const std::string& file_name) const {
  const std::span<const size_t> positions = m_systems_by_extension.Find(ExtensionOf(file_name));
  return {positions.begin(), positions.end()};
}

int Core::IndexOfApp(const std::string& name) const {
  for (size_t i = m_apps.size(); i-- > 0;) {
    if (m_apps[i].AppName == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace valmora
