#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "background_work.h"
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

// The record files beneath a folder, with what listing them took.
struct Listing {
  std::vector<std::string> files;
  double seconds = 0;
};

Listing ListTimed(const std::string& folder) {
  const auto start = std::chrono::steady_clock::now();
  Listing listing{ListRecordFiles(folder)};
  listing.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return listing;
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
  // A folder is listed on one thread, which for thousands of records takes long while another
  // core waits. So the two folders are listed at once where, by the last load, the quicker of
  // the two to list takes more than twice what a helper thread of the reading has taken to
  // start in this process: a catalog changes little from one load to the next, and a process
  // that never needed a helper thread to read has a catalog too small for one.
  std::future<Listing> systems_listed;
  const std::optional<double> thread_start = TimedHelperThreadStart();
  if (thread_start &&
      std::min(m_app_listing_seconds, m_system_listing_seconds) > 2 * *thread_start) {
    systems_listed =
        StartInBackground([folder = GetSysListFolderPath()] { return ListTimed(folder); });
  }
  Listing apps = ListTimed(GetAppListFolderPath());
  Listing systems =
      systems_listed.valid() ? systems_listed.get() : ListTimed(GetSysListFolderPath());
  m_app_listing_seconds = apps.seconds;
  m_system_listing_seconds = systems.seconds;

  // Both folders' files are read as one list, so that how to read them (and whether a helper
  // thread is worth starting) is decided once, for the whole catalog.
  std::vector<std::string> files = std::move(apps.files);
  const size_t app_files = files.size();
  files.insert(files.end(), std::make_move_iterator(systems.files.begin()),
               std::make_move_iterator(systems.files.end()));
  RecordPlaces<AppRecord> app_places(app_files, ReadAppRecord);
  RecordPlaces<SystemRecord> system_places(files.size() - app_files, ReadSystemRecord);
  ReadManyFiles(files, [&](size_t i, const FileRead& outcome) {
    if (i < app_files) {
      app_places.Take(i, outcome);
    } else {
      system_places.Take(i - app_files, outcome);
    }
  });
  SetApps(std::move(app_places).Kept());
  SetSystems(std::move(system_places).Kept());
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
