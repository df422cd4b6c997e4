#include <array>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comma_text.h"
#include "core.h"
#include "many_files_read.h"
#include "record_files.h"
#include "section_values.h"
#include "sorted_names.h"
#include "truth_text.h"

namespace valmora {
namespace {

// The records of one kind, each read into the place of its file in the listing, from whichever
// thread reads that file; the places of files that could not be read are closed up at the end.
template <typename Record>
class RecordPlaces {
 public:
  using ReadRecord = Record (*)(std::string_view text);

  RecordPlaces(size_t files, ReadRecord read_record)
      : m_records(files), m_read(files, 0), m_read_record(read_record) {}

  // A file that cannot be read is left out, so that it does not take the others with it.
  void Take(size_t position, const FileRead& outcome) {
    try {
      // A file gone since the listing reads as empty, as it would for IniFile.
      if (outcome.read || outcome.missing) {
        m_records[position] = m_read_record(std::string_view(outcome.bytes));
        m_read[position] = 1;
      }
    } catch (const std::exception&) {
      return;
    }
  }

  // The records read, in the order of the listing.
  std::vector<Record> Kept() && {
    size_t kept = 0;
    for (size_t i = 0; i < m_records.size(); ++i) {
      if (m_read[i] != 0) {
        if (kept != i) {
          m_records[kept] = std::move(m_records[i]);
        }
        ++kept;
      }
    }
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(kept), m_records.end());
    return std::move(m_records);
  }

 private:
  std::vector<Record> m_records;
  std::vector<char> m_read;
  ReadRecord m_read_record;
};

// Reads every record file beneath `folder`, in catalog order.
template <typename Record>
std::vector<Record> LoadRecords(const std::string& folder,
                                Record (*read_record)(std::string_view text)) {
  const std::vector<std::string> files = ListRecordFiles(folder);
  RecordPlaces<Record> places(files.size(), read_record);
  ReadManyFiles(files, [&](size_t i, const FileRead& outcome) { places.Take(i, outcome); });
  return std::move(places).Kept();
}

// The keys of a record, in the order of their values.
enum AppKey {
  kAppName,
  kAppFolder,
  kAppFolderFullPath,
  kAppExecutable,
  kAppWeb,
  kAppParameters,
  kAppTags,
  kAppKeys
};
constexpr std::array<std::string_view, kAppKeys> kAppKeyNames = {
    "AppName",       "AppFolder", "AppFolderFullPath", "AppExecutable", "AppWeb",
    "AppParameters", "AppTags"};
enum SystemKey { kSysName, kSysExtensions, kSystemKeys };
constexpr std::array<std::string_view, kSystemKeys> kSystemKeyNames = {"SysName", "SysExtensions"};

AppRecord ReadAppRecord(std::string_view text) {
  std::array<std::string_view, kAppKeys> values{};
  ReadSectionValues(text, kIniSection, kAppKeyNames, values);
  AppRecord app;
  app.AppName = values[kAppName];
  app.AppFolder = values[kAppFolder];
  app.AppFolderFullPath = ReadTruthText(values[kAppFolderFullPath]).value_or(false);
  app.AppExecutable = values[kAppExecutable];
  app.AppWeb = values[kAppWeb];
  app.AppParameters = ReadCommaText(values[kAppParameters]);
  app.AppTags = ReadCommaText(values[kAppTags]);
  SortNames(app.AppTags);
  return app;
}

SystemRecord ReadSystemRecord(std::string_view text) {
  std::array<std::string_view, kSystemKeys> values{};
  ReadSectionValues(text, kIniSection, kSystemKeyNames, values);
  SystemRecord system;
  system.SysName = values[kSysName];
  system.SysExtensions = ReadCommaText(values[kSysExtensions]);
  SortNames(system.SysExtensions);
  return system;
}

}  // namespace

void Core::LoadApps() {
  // The old records go first, so that a reload never holds two catalogs at once.
  ClearApps();
  SetApps(LoadRecords(GetAppListFolderPath(), ReadAppRecord));
}

void Core::LoadSystems() {
  ClearSystems();
  SetSystems(LoadRecords(GetSysListFolderPath(), ReadSystemRecord));
}

void Core::LoadCatalog() {
  ClearApps();
  ClearSystems();
  // Both folders' files are read as one list, so that how to read them (and whether a helper
  // thread is worth starting) is decided once, for the whole catalog.
  std::vector<std::string> files = ListRecordFiles(GetAppListFolderPath());
  const size_t app_files = files.size();
  std::vector<std::string> system_files = ListRecordFiles(GetSysListFolderPath());
  files.insert(files.end(), std::make_move_iterator(system_files.begin()),
               std::make_move_iterator(system_files.end()));
  RecordPlaces<AppRecord> apps(app_files, ReadAppRecord);
  RecordPlaces<SystemRecord> systems(files.size() - app_files, ReadSystemRecord);
  ReadManyFiles(files, [&](size_t i, const FileRead& outcome) {
    if (i < app_files) {
      apps.Take(i, outcome);
    } else {
      systems.Take(i - app_files, outcome);
    }
  });
  SetApps(std::move(apps).Kept());
  SetSystems(std::move(systems).Kept());
}

void Core::SetApps(std::vector<AppRecord> apps) {
  m_apps = std::move(apps);
  for (size_t i = 0; i < m_apps.size(); ++i) {
    m_apps_by_tag.Add(i, m_apps[i].AppTags);
  }
  m_apps_by_tag.Finish();
}

void Core::SetSystems(std::vector<SystemRecord> systems) {
  m_systems = std::move(systems);
  for (size_t i = 0; i < m_systems.size(); ++i) {
    m_systems_by_extension.Add(i, m_systems[i].SysExtensions);
  }
  m_systems_by_extension.Finish();
}

void Core::ClearApps() {
  m_apps.clear();
  m_apps_by_tag.Clear();
}

void Core::ClearSystems() {
  m_systems.clear();
  m_systems_by_extension.Clear();
}

}  // namespace valmora
