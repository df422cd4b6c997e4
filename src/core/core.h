#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog_records.h"
#include "find_apps_report.h"
#include "left_out_file.h"
#include "message_sink.h"
#include "messages.h"
#include "name_index.h"
#include "remembered_choices.h"

namespace valmora {

class IniFile;
class InstallProgress;
class Platform;
struct FoundEmulator;
struct KnownEmulator;

// The one section of the settings file and of every record file.
inline constexpr std::string_view kIniSection = "VLM";

// The program's state: folder names and paths, the two settings and the catalog. Every other
// part reaches the program's state through the one instance that start-up creates.
class Core {
 public:
  explicit Core(Platform& platform);
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;
  virtual ~Core();

  const std::string& AppFolder() const { return m_app_folder; }
  const std::string& SysFolder() const { return m_sys_folder; }
  const std::string& AppListFolder() const { return m_app_list_folder; }
  const std::string& SysListFolder() const { return m_sys_list_folder; }
  const std::string& DataFolder() const { return m_data_folder; }
  const std::string& RootFolder() const { return m_root_folder; }
  bool Debug() const { return m_debug; }
  int32_t Color() const { return m_color; }
  // The user's own web site of apps, and the address that, followed by a system's name, finds
  // apps for that system there; both empty unless the settings name them. Read from the
  // settings, never written back.
  const std::string& HomePage() const { return m_home_page; }
  const std::string& LabelSearchPrefix() const { return m_label_search_prefix; }

  void SetAppFolder(const std::string& value);
  void SetSysFolder(const std::string& value);
  void SetAppListFolder(const std::string& value);
  void SetSysListFolder(const std::string& value);
  void SetDataFolder(const std::string& value);
  void SetRootFolder(const std::string& value);
  void SetDebug(bool value);
  void SetColor(int32_t value);

  // Folder paths, joined as they are: each ends in the path delimiter.
  std::string GetRootFolderPath() const;
  std::string GetDataFolderPath() const;
  std::string GetAppFolderPath() const;
  std::string GetSysFolderPath() const;
  std::string GetAppListFolderPath() const;
  std::string GetSysListFolderPath() const;
  std::string GetSettingsFilePath() const;
  // The emulator definitions that finding apps reads.
  std::string GetEmulatorsFolderPath() const;
  // What Valmora remembers of the user's choices: files played, each system's app.
  std::string GetChoicesFilePath() const;

  // Reads Color and Debug; a missing file or key gives the defaults. A file that exists but
  // cannot be read gives them too, so that nothing else fails for it: false then, and
  // SettingsReadFailure says why.
  bool LoadSettings();
  // The settings a missing file gives, for a run that has no use for the file.
  void UseDefaultSettings();
  // Why the last LoadSettings could not read the file, in the words of the messages then;
  // empty when it could.
  const std::string& SettingsReadFailure() const { return m_settings_read_failure; }
  // Whether Color differs from what the settings gave: only the user changes it, and only
  // then is the file written at exit, so that a run that changed nothing leaves it as it is.
  bool SettingsChanged() const { return m_color != m_loaded_color; }
  // Writes Color back, keeping everything else in the file. False when the file could not
  // be written; `reason` then says why.
  bool SaveSettings(std::string* reason = nullptr);

  // The files played and each system's app, as read at start-up or at the last change.
  const RememberedChoices& Choices() const { return m_choices; }
  // Reads them again; a missing or unreadable file remembers nothing.
  void LoadChoices();
  // Each change reads the file again, so that what another Valmora played meanwhile stays,
  // and replaces it in one step. A file that cannot be written is told; false then.
  // The file was played under the system (empty: from every app's list) with the app, which
  // becomes that system's app; an empty file only makes the app the system's.
  bool RememberPlay(const std::string& file, const std::string& system, const std::string& app);
  bool SetDefaultApp(const std::string& system, const std::string& app);
  // Forgets the file's system and app, and takes it off the files played.
  bool ForgetFile(const std::string& file);
  // The set of discs whose playlist this would be has been offered it, and is not again.
  bool RememberPlaylistOffer(const std::string& playlist);

  // The catalog, in catalog order (the order the record files were listed in).
  const std::vector<AppRecord>& Apps() const { return m_apps; }
  const std::vector<SystemRecord>& Systems() const { return m_systems; }

  void LoadApps();
  void LoadSystems();
  // LoadApps and LoadSystems at once.
  void LoadCatalog();
  // The record files, and folders of them, that the last loads left out, and why.
  std::vector<LeftOutFile> LeftOutRecords() const;
  // The one message that tells the files the last loads left out, once all of them are written
  // to the log of left-out records, which it names; empty when none was left out.
  std::string LeftOutRecordsReport() const;
  std::string GetLeftOutLogPath() const;
  void ClearApps();
  void ClearSystems();

  // Write one record file named after the record; the catalog in memory stays as it is. The
  // result tells whether a record file of that name exists afterwards. A name that would put
  // the file outside its folder writes nothing. `failure`, when given, receives the reason
  // the file was not written, or is left empty.
  bool RegisterApp(const std::string& AppName, const std::string& AppFolder,
                   const std::string& AppFolderFullPath, const std::string& AppExecutable,
                   const std::string& AppWeb, const std::string& AppParameters,
                   const std::string& AppTags, std::string* failure = nullptr);
  bool RegisterSys(const std::string& SysName, const std::string& SysExtensions,
                   std::string* failure = nullptr);

  // Lookups: each replaces `names` with names in catalog order.
  void ListApps(std::vector<std::string>& names) const;
  void ListSystems(std::vector<std::string>& names) const;
  void ListAppsByTag(const std::string& tag, std::vector<std::string>& names) const;
  void ListSystemsByFile(const std::string& file_name, std::vector<std::string>& names) const;
  // The positions in Systems() of the systems that ListSystemsByFile names, so that a list
  // entry can stand for its record even where names repeat.
  std::vector<size_t> FindSystemsByFile(const std::string& file_name) const;
  // The positions in Apps() of the apps that ListAppsByTag names.
  std::vector<size_t> FindAppsByTag(const std::string& tag) const;
  // How many apps ListAppsByTag would name, without naming them.
  size_t CountAppsByTag(const std::string& tag) const;

  // Position of the last app of that exact name, or -1 when none has it.
  int IndexOfApp(const std::string& name) const;

  // Starts the app named AppName for FileName. Each failure is explained to the user in a
  // message rather than returned, since the caller, a double-click, has nothing to add; true
  // only when a process was started.
  bool LaunchApp(const std::string& AppName, const std::string& FileName);
  // Starts the app for the file and, once it has started, remembers that it played the file
  // under the system (empty: from every app's list).
  bool Play(const std::string& file, const std::string& system, const std::string& app);

  // Extracts the app package FileName into the data folder and shows one message with the
  // result, naming the entry and the reason when it failed, since the user can act only on
  // that. The catalog is not reloaded: the caller decides when its lists change.
  bool InstallApp(const std::string& FileName);
  // Where installations show their progress; nullptr for nowhere. The core keeps the pointer.
  void SetInstallProgress(InstallProgress* progress) { m_install_progress = progress; }

  // Carries out the action that the first argument names, if any: true when it did (the
  // program then ends without showing a window), false for a normal start. `succeeded` tells
  // whether the action did what was asked, for the exit status.
  bool ProcessCommandLine(const std::vector<std::string>& arguments, bool& succeeded);

  // Writes an app record for every installed emulator that the definitions know and that has
  // no record of its name yet; existing records are never changed. Looks where the platform
  // says emulators are, and reloads the apps when it added any.
  FindAppsReport FindApps();
  // Shows the report in one message; a failure when a record could not be written.
  void ShowFindAppsReport(const FindAppsReport& report) const;
  // The emulators the definitions know for a system (every one for an empty name), each as
  // this machine has it now: installed and not yet an app, already an app, or missing.
  std::vector<KnownEmulator> KnownEmulators(const std::string& system) const;
  // Writes the app record of one found emulator as FindApps does, unless an app of its name
  // exists, and reloads the apps when it wrote one. A record that cannot be written is
  // explained to the user; false then.
  bool AddFoundApp(const FoundEmulator& emulator);
  // At a normal start of a catalog without apps, finds them once for this data folder, which
  // the settings file remembers, and returns what was found for the window to show. Nothing
  // when it did not look, or found nothing worth telling. A data folder that cannot be written
  // is not searched for: nothing found could be stored, nor that it looked.
  std::optional<FindAppsReport> FindAppsAtFirstStart();

  // Why the data folder cannot take the files Valmora writes (settings, remembered choices,
  // records), in one message that says what to do; empty when it can.
  std::string DataFolderWriteFailure() const;

  // Registers the program with the desktop as the opener of app packages (which it installs)
  // and of the extensions of every system, ".bin", ".rom" and ".iso": machine-wide when it
  // may, for the current user otherwise. Always true; `failure`, when given, receives what
  // could not be registered and why, or is left empty.
  bool RegisterFileAssociation(std::string* failure = nullptr);

  Platform& platform() const { return m_platform; }

  // The message texts, translated at start-up, and where messages are shown. The core shows
  // no message before start-up has given it a sink.
  MessageTable& Messages() { return m_messages; }
  const MessageTable& Messages() const { return m_messages; }
  void SetMessageSink(MessageSink& sink) {
    m_sink = &sink;
    m_relay->Attach(&sink);
  }
  // Where other threads send their messages; it outlives the sink and this object.
  std::shared_ptr<SinkRelay> RelayForOtherThreads() const { return m_relay; }
  // No message reaches the sink any more, from this thread or another: its owner is going.
  void DetachMessageSink() {
    m_sink = nullptr;
    m_relay->Attach(nullptr);
  }
  void ShowMessage(const std::string& text, MessageKind kind = MessageKind::Information) const;

 private:
  // The records just read, placed into the cleared catalog and indexed.
  void SetApps(std::vector<AppRecord> apps);
  void SetSystems(std::vector<SystemRecord> systems);

  void ApplySettings(const IniFile& settings);

  std::string AppRecordFile(const std::string& name) const;
  bool HasAppRecord(const std::string& name) const;
  // The reason the record was not written, or nothing.
  std::string WriteFoundApp(const FoundEmulator& emulator);
  bool ChangeChoices(const std::function<void(RememberedChoices&)>& change);

  Platform& m_platform;
  MessageTable m_messages;
  MessageSink* m_sink = nullptr;
  // Shared with the watches of started apps, which may outlive this object.
  std::shared_ptr<SinkRelay> m_relay = std::make_shared<SinkRelay>();
  InstallProgress* m_install_progress = nullptr;
  std::vector<AppRecord> m_apps;
  std::vector<SystemRecord> m_systems;
  RememberedChoices m_choices;
  // Made by each load along with its list, for the lookups.
  NameIndex m_apps_by_tag;
  NameIndex m_systems_by_extension;
  std::vector<LeftOutFile> m_left_out_apps;
  std::vector<LeftOutFile> m_left_out_systems;
  // What listing each record folder took at the last LoadCatalog, which decides whether the
  // next one lists them at once.
  double m_app_listing_seconds = 0;
  double m_system_listing_seconds = 0;
  std::string m_app_folder;
  std::string m_sys_folder;
  std::string m_app_list_folder;
  std::string m_sys_list_folder;
  std::string m_data_folder;
  std::string m_root_folder;
  int32_t m_color = 0;
  int32_t m_loaded_color = 0;
  bool m_debug = false;
  std::string m_settings_read_failure;
  std::string m_home_page;
  std::string m_label_search_prefix;
};

// The core object with the folder names start-up gives it, on `root_folder` (ending in the
// path delimiter), nothing loaded yet.
std::unique_ptr<Core> CreateCore(Platform& platform, const std::string& root_folder);

// The core object with its folder names on the data folder this run uses (ChooseDataFolder),
// nothing loaded yet. A user's own data folder is first made, or brought up to date, from the
// shipped one beside the program.
std::unique_ptr<Core> CreateCoreOnChosenDataFolder(Platform& platform);

// Whether a run reads the settings file, or has the defaults without looking at it.
enum class SettingsUse { Read, Skip };

// Loads the settings and the remembered choices.
void LoadSettingsAndChoices(Core& core, SettingsUse settings);
// Loads the app records, the system records, then LoadSettingsAndChoices.
void LoadCore(Core& core, SettingsUse settings);

// Start-up of the core: CreateCoreOnChosenDataFolder, then LoadCore with the settings read.
std::unique_ptr<Core> InitializeCore(Platform& platform);

// End of the program: the settings are saved when the user changed one, and the object is
// destroyed.
void FinalizeCore(std::unique_ptr<Core> core);

}  // namespace valmora
