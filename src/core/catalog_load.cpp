#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <future>
#include <iterator>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "background_work.h"
#include "comma_text.h"
#include "core.h"
#include "file_access.h"
#include "left_out_file.h"
#include "many_files_read.h"
#include "platform/read_limits.h"
#include "record_files.h"
#include "record_text.h"
#include "section_values.h"
#include "sorted_names.h"
#include "truth_text.h"

namespace valmora {
namespace {

// The records of one kind, each read into the place of its file in the listing, from whichever
// thread reads that file; the places of files that could not be read are closed up at the end,
// and those files are told.
template <typename Record>
class RecordPlaces {
 public:
  using ReadRecord = Record (*)(std::string_view text, std::string_view file);

  RecordPlaces(std::span<const std::string> files, ReadRecord read_record)
      : m_files(files),
        m_records(files.size()),
        m_read(files.size(), 0),
        m_read_record(read_record) {}

  // A file that cannot be read is left out, so that it does not take the others with it.
  void Take(size_t position, FileRead& outcome) {
    if (outcome.read && !MakeRecordText(outcome.bytes)) {
      LeaveOut({m_files[position], false, {}, 0});
      return;
    }
    // A file gone since the listing reads as empty, as it would for IniFile.
    if (!outcome.read && !outcome.missing) {
      LeaveOut({m_files[position], false, {outcome.problem, outcome.reason}, outcome.size});
      return;
    }
    try {
      m_records[position] = m_read_record(outcome.bytes, m_files[position]);
      m_read[position] = 1;
    } catch (const std::exception& error) {
      LeaveOut({m_files[position], false, {ReadProblem::kSystem, error.what()}});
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

  // The files left out while reading, added to `left_out`.
  void TellLeftOut(std::vector<LeftOutFile>& left_out) && {
    std::move(m_left_out.begin(), m_left_out.end(), std::back_inserter(left_out));
  }

 private:
  // Rare, and from any of the reading threads.
  void LeaveOut(LeftOutFile file) {
    const std::lock_guard lock(m_left_out_mutex);
    m_left_out.push_back(std::move(file));
  }

  std::span<const std::string> m_files;
  std::vector<Record> m_records;
  std::vector<char> m_read;
  ReadRecord m_read_record;
  std::mutex m_left_out_mutex;
  std::vector<LeftOutFile> m_left_out;
};

// In one order whatever the order the threads read in.
void SortLeftOut(std::vector<LeftOutFile>& left_out) {
  std::sort(left_out.begin(), left_out.end(),
            [](const LeftOutFile& a, const LeftOutFile& b) { return a.path < b.path; });
}

// Reads every record file beneath `folder`, in catalog order; `left_out` becomes the files
// left out.
template <typename Record>
std::vector<Record> LoadRecords(const std::string& folder,
                                Record (*read_record)(std::string_view text, std::string_view file),
                                std::vector<LeftOutFile>& left_out) {
  left_out.clear();
  const std::vector<std::string> files = ListRecordFiles(folder, left_out);
  RecordPlaces<Record> places(files, read_record);
  ReadManyFiles(files, kMostIniFileBytes,
                [&](size_t i, FileRead& outcome) { places.Take(i, outcome); });
  std::vector<Record> records = std::move(places).Kept();
  std::move(places).TellLeftOut(left_out);
  SortLeftOut(left_out);
  return records;
}

// The record files beneath a folder, with what listing them took.
struct Listing {
  std::vector<std::string> files;
  std::vector<LeftOutFile> left_out;
  double seconds = 0;
};

Listing ListTimed(const std::string& folder) {
  const auto start = std::chrono::steady_clock::now();
  Listing listing;
  listing.files = ListRecordFiles(folder, listing.left_out);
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

// A record without a name is listed by its file's name without ".ini" (which every record
// file's name ends in), or whole where nothing else is left: its file is there, and the user
// may name it in the editor.
std::string NameFromFile(std::string_view file) {
  const std::string name = Utf8FromPath(PathFromUtf8(file).filename());
  return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

AppRecord ReadAppRecord(std::string_view text, std::string_view file) {
  std::array<std::string_view, kAppKeys> values{};
  ReadSectionValues(text, kIniSection, kAppKeyNames, values);
  AppRecord app;
  app.AppName = values[kAppName].empty() ? NameFromFile(file) : std::string(values[kAppName]);
  app.AppFolder = values[kAppFolder];
  app.AppFolderFullPath = ReadTruthText(values[kAppFolderFullPath]).value_or(false);
  app.AppExecutable = values[kAppExecutable];
  app.AppWeb = values[kAppWeb];
  app.AppParameters = ReadCommaText(values[kAppParameters]);
  app.AppTags = ReadCommaText(values[kAppTags]);
  SortNames(app.AppTags);
  return app;
}

SystemRecord ReadSystemRecord(std::string_view text, std::string_view file) {
  std::array<std::string_view, kSystemKeys> values{};
  ReadSectionValues(text, kIniSection, kSystemKeyNames, values);
  SystemRecord system;
  system.SysName = values[kSysName].empty() ? NameFromFile(file) : std::string(values[kSysName]);
  system.SysExtensions = ReadCommaText(values[kSysExtensions]);
  SortNames(system.SysExtensions);
  return system;
}

}  // namespace

void Core::LoadApps() {
  // The old records go first, so that a reload never holds two catalogs at once.
  ClearApps();
  SetApps(LoadRecords(GetAppListFolderPath(), ReadAppRecord, m_left_out_apps));
}

void Core::LoadSystems() {
  ClearSystems();
  SetSystems(LoadRecords(GetSysListFolderPath(), ReadSystemRecord, m_left_out_systems));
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
  const std::span<const std::string> all(files);
  RecordPlaces<AppRecord> app_places(all.first(app_files), ReadAppRecord);
  RecordPlaces<SystemRecord> system_places(all.subspan(app_files), ReadSystemRecord);
  ReadManyFiles(files, kMostIniFileBytes, [&](size_t i, FileRead& outcome) {
    if (i < app_files) {
      app_places.Take(i, outcome);
    } else {
      system_places.Take(i - app_files, outcome);
    }
  });
  SetApps(std::move(app_places).Kept());
  SetSystems(std::move(system_places).Kept());
  m_left_out_apps = std::move(apps.left_out);
  std::move(app_places).TellLeftOut(m_left_out_apps);
  SortLeftOut(m_left_out_apps);
  m_left_out_systems = std::move(systems.left_out);
  std::move(system_places).TellLeftOut(m_left_out_systems);
  SortLeftOut(m_left_out_systems);
}

std::vector<LeftOutFile> Core::LeftOutRecords() const {
  std::vector<LeftOutFile> left_out = m_left_out_apps;
  left_out.insert(left_out.end(), m_left_out_systems.begin(), m_left_out_systems.end());
  return left_out;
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
