/*
 * Holds the program's state, joins its folder paths and carries its settings from the file and
 * back. Start-up settles the data folder, then loads the catalog, then settings and choices; paths
 * are joined anew at each call, so the folder names must be set before anything is loaded. The
 * colour last loaded is kept beside the current one, and comparing the two decides at the end
 * whether the settings file is written. An unreadable settings file leaves the defaults in force.
 */
#include "core.h"

#include <exception>

#include "color_text.h"
#include "data_folder_choice.h"
#include "error_text.h"
#include "file_access.h"
#include "ini_file.h"
#include "platform/file_replace.h"
#include "platform/platform.h"
#include "shipped_files.h"
#include "shown_text.h"
#include "truth_text.h"

namespace valmora {
namespace {

template <typename T>
void Store(T& field, const T& value) {
  if (field != value) {
    field = value;
  }
}

}  // namespace

Core::Core(Platform& platform) : m_platform(platform) {}

// Other threads may hold the relay longer than this object lives, so the sink is detached before
// the catalog goes.
Core::~Core() {
  DetachMessageSink();
  ClearApps();
  ClearSystems();
}

void Core::SetAppFolder(const std::string& value) {
  Store(m_app_folder, value);
}
void Core::SetSysFolder(const std::string& value) {
  Store(m_sys_folder, value);
}
void Core::SetAppListFolder(const std::string& value) {
  Store(m_app_list_folder, value);
}
void Core::SetSysListFolder(const std::string& value) {
  Store(m_sys_list_folder, value);
}
void Core::SetDataFolder(const std::string& value) {
  Store(m_data_folder, value);
}
void Core::SetRootFolder(const std::string& value) {
  Store(m_root_folder, value);
}
void Core::SetDebug(bool value) {
  Store(m_debug, value);
}
void Core::SetColor(int32_t value) {
  Store(m_color, value);
}

void Core::ShowMessage(const std::string& text, MessageKind kind) const {
  if (m_sink != nullptr) {
    m_sink->ShowMessage(text, kind);
  }
}

std::string Core::GetRootFolderPath() const {
  return m_root_folder;
}

// With "/" as delimiter, root "/opt/v/" and name "valmora" give "/opt/v/valmora/", on which the
// other folder paths build; the root must already end in its delimiter.
std::string Core::GetDataFolderPath() const {
  return m_root_folder + m_data_folder + kPathDelimiter;
}

std::string Core::GetAppFolderPath() const {
  return GetDataFolderPath() + m_app_folder + kPathDelimiter;
}

std::string Core::GetSysFolderPath() const {
  return GetDataFolderPath() + m_sys_folder + kPathDelimiter;
}

std::string Core::GetAppListFolderPath() const {
  return GetDataFolderPath() + m_app_list_folder + kPathDelimiter;
}

std::string Core::GetSysListFolderPath() const {
  return GetDataFolderPath() + m_sys_list_folder + kPathDelimiter;
}

std::string Core::GetSettingsFilePath() const {
  return GetSysFolderPath() + "valmora.ini";
}

std::string Core::GetEmulatorsFolderPath() const {
  return GetSysFolderPath() + "emulators" + kPathDelimiter;
}

// Every load goes through here, defaults included, so no setting keeps a value from an earlier
// load.
void Core::ApplySettings(const IniFile& ini) {
  // Text that is not a colour, or not a truth, counts as the default.
  SetColor(
      ReadColorText(ini.ReadString(kIniSection, "Color", "$0000008B")).value_or(kDefaultColor));
  // Taken after SetColor, so that SettingsChanged is false right after any load, even when the
  // file's text was no colour.
  m_loaded_color = m_color;
  SetDebug(ReadTruthText(ini.ReadString(kIniSection, "Debug", "False")).value_or(false));
  // No site of the program's own lists apps; a user who keeps one names it here.
  m_home_page = ini.ReadString(kIniSection, "HomePage", "");
  m_label_search_prefix = ini.ReadString(kIniSection, "LabelSearchPrefix", "");
}

bool Core::LoadSettings() {
  m_settings_read_failure.clear();
  try {
    ApplySettings(IniFile::Open(GetSettingsFilePath()));
    return true;
  } catch (const std::exception& error) {
    m_settings_read_failure = ErrorText(Messages(), error);
  }
  UseDefaultSettings();
  return false;
}

void Core::UseDefaultSettings() {
  ApplySettings(IniFile::FromText({}));
}

// The file is opened afresh rather than kept from the load, so that keys changed on disk since
// then survive the save.
bool Core::SaveSettings(std::string* reason) {
  std::string why;
  bool saved = false;
  try {
    // A file that cannot be read is not written over: its other keys would be lost.
    IniFile ini = IniFile::Open(GetSettingsFilePath());
    ini.WriteString(kIniSection, "Color", WriteColorText(m_color));
    saved = ini.Save(why);
  } catch (const std::exception& error) {
    why = ErrorText(Messages(), error);
  }
  if (reason != nullptr) {
    *reason = why;
  }
  return saved;
}

std::string Core::DataFolderWriteFailure() const {
  // The folders that start-up and the first search write to.
  for (const std::string& folder : {GetSysFolderPath(), GetAppListFolderPath()}) {
    // The first folder that refuses ends the check, and the message names the data folder itself,
    // not the subfolder that failed.
    if (std::string reason; !FolderTakesNewFiles(PathFromUtf8(folder), reason)) {
      return Messages().Format(rscarpetadatosnoescribible,
                               {Quoted(GetRootFolderPath() + DataFolder()), reason});
    }
  }
  return {};
}

std::unique_ptr<Core> CreateCore(Platform& platform, const std::string& root_folder) {
  auto core = std::make_unique<Core>(platform);
  core->SetAppFolder("app");
  core->SetSysFolder("sys");
  core->SetAppListFolder("applist");
  core->SetSysListFolder("syslist");
  core->SetDataFolder("valmora");
  core->SetRootFolder(root_folder);
  return core;
}

std::unique_ptr<Core> CreateCoreOnChosenDataFolder(Platform& platform) {
  // From "/opt/v/valmora" the cut below keeps "/opt/v/"; without a delimiter rfind gives npos,
  // npos + 1 wraps to 0 and the folder is empty.
  const std::string program = platform.ProgramFilePath();
  const DataFolderChoice choice =
      ChooseDataFolder(platform, program.substr(0, program.rfind(kPathDelimiter) + 1));
  // Done before anything is loaded, so that the records and settings read next are the updated
  // ones.
  if (!choice.shipped_folder.empty()) {
    FollowShippedFiles(PathFromUtf8(choice.shipped_folder),
                       PathFromUtf8(choice.root_folder + choice.name));
  }
  auto core = CreateCore(platform, choice.root_folder);
  core->SetDataFolder(choice.name);
  return core;
}

// Skipping the file still passes through ApplySettings, which makes the default colour the loaded
// one, so FinalizeCore writes nothing unless the colour changes later.
void LoadSettingsAndChoices(Core& core, SettingsUse settings) {
  if (settings == SettingsUse::Read) {
    core.LoadSettings();
  } else {
    core.UseDefaultSettings();
  }
  core.LoadChoices();
}

void LoadCore(Core& core, SettingsUse settings) {
  core.LoadCatalog();
  LoadSettingsAndChoices(core, settings);
}

std::unique_ptr<Core> InitializeCore(Platform& platform) {
  auto core = CreateCoreOnChosenDataFolder(platform);
  LoadCore(*core, SettingsUse::Read);
  return core;
}

void FinalizeCore(std::unique_ptr<Core> core) {
  // A settings file that cannot be written loses only the colour choice, as at any exit.
  if (core->SettingsChanged()) {
    core->SaveSettings();
  }
  core.reset();
}

}  // namespace valmora
