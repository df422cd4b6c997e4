#include <exception>

#include "comma_text.h"
#include "ini_file.h"
#include "record_files.h"
#include "sorted_names.h"
#include "truth_text.h"
#include "uvlm.h"

namespace valmora {
namespace {

// Reads every record file beneath `folder`; a file that cannot be read is left out so that
// it does not take the others with it.
template <typename Record, typename ReadRecord>
std::vector<Record> LoadRecords(const std::string& folder, ReadRecord read_record) {
  const std::vector<std::string> files = ListRecordFiles(folder);
  std::vector<Record> records;
  records.reserve(files.size());
  for (const std::string& file : files) {
    try {
      records.push_back(read_record(IniFile::Open(file)));
    } catch (const std::exception&) {
      continue;
    }
  }
  return records;
}

TAppRecord ReadAppRecord(const IniFile& ini) {
  TAppRecord app;
  app.AppName = ini.ReadString(kVLMSection, "AppName", "");
  app.AppFolder = ini.ReadString(kVLMSection, "AppFolder", "");
  app.AppFolderFullPath =
      ReadTruthText(ini.ReadString(kVLMSection, "AppFolderFullPath", "False")).value_or(false);
  app.AppExecutable = ini.ReadString(kVLMSection, "AppExecutable", "");
  app.AppWeb = ini.ReadString(kVLMSection, "AppWeb", "");
  app.AppParameters = ReadCommaText(ini.ReadString(kVLMSection, "AppParameters", ""));
  app.AppTags = ReadCommaText(ini.ReadString(kVLMSection, "AppTags", ""));
  SortNames(app.AppTags);
  return app;
}

TSysRecord ReadSysRecord(const IniFile& ini) {
  TSysRecord system;
  system.SysName = ini.ReadString(kVLMSection, "SysName", "");
  system.SysExtensions = ReadCommaText(ini.ReadString(kVLMSection, "SysExtensions", ""));
  SortNames(system.SysExtensions);
  return system;
}

}  // namespace

void TVLM::LoadApps() {
  ClearApps();
  m_Apps = LoadRecords<TAppRecord>(GetAppListFolderPath(), ReadAppRecord);
  for (size_t i = 0; i < m_Apps.size(); ++i) {
    m_apps_by_tag.Add(i, m_Apps[i].AppTags);
  }
}

void TVLM::LoadSystems() {
  ClearSystems();
  m_Systems = LoadRecords<TSysRecord>(GetSysListFolderPath(), ReadSysRecord);
  for (size_t i = 0; i < m_Systems.size(); ++i) {
    m_systems_by_extension.Add(i, m_Systems[i].SysExtensions);
  }
}

void TVLM::ClearApps() {
  m_Apps.clear();
  m_apps_by_tag.Clear();
}

void TVLM::ClearSystems() {
  m_Systems.clear();
  m_systems_by_extension.Clear();
}

}  // namespace valmora
