#include "uvlm.h"

#include <exception>

#include "color_text.h"
#include "file_access.h"
#include "ini_file.h"
#include "platform/platform.h"
#include "truth_text.h"

namespace valmora {
namespace {

constexpr std::string_view kDefaultHomePage = "https://valmora.org/";
constexpr std::string_view kDefaultLabelSearchPrefix = "https://valmora.org/search/label/";

template <typename T>
void Store(T& field, const T& value) {
  if (field != value) {
    field = value;
  }
}

}  // namespace

TVLM::TVLM(Platform& platform) : m_platform(platform) {}

TVLM::~TVLM() {
  ClearApps();
  ClearSystems();
}

void TVLM::SetAppFolder(const std::string& value) {
  Store(m_AppFolder, value);
}
void TVLM::SetSysFolder(const std::string& value) {
  Store(m_SysFolder, value);
}
void TVLM::SetAppListFolder(const std::string& value) {
  Store(m_AppListFolder, value);
}
void TVLM::SetSysListFolder(const std::string& value) {
  Store(m_SysListFolder, value);
}
void TVLM::SetVLMFolder(const std::string& value) {
  Store(m_VLMFolder, value);
}
void TVLM::SetRootFolder(const std::string& value) {
  Store(m_RootFolder, value);
}
void TVLM::SetDebug(bool value) {
  Store(m_Debug, value);
}
void TVLM::SetColor(int32_t value) {
  Store(m_Color, value);
}

void TVLM::ShowMessage(const std::string& text, MessageKind kind) const {
  if (m_sink != nullptr) {
    m_sink->ShowMessage(text, kind);
  }
}

std::string TVLM::GetRootFolderPath() const {
  return m_RootFolder;
}

std::string TVLM::GetDataFolderPath() const {
  return m_RootFolder + m_VLMFolder + kPathDelimiter;
}

std::string TVLM::GetAppFolderPath() const {
  return GetDataFolderPath() + m_AppFolder + kPathDelimiter;
}

std::string TVLM::GetSysFolderPath() const {
  return GetDataFolderPath() + m_SysFolder + kPathDelimiter;
}

std::string TVLM::GetAppListFolderPath() const {
  return GetDataFolderPath() + m_AppListFolder + kPathDelimiter;
}

std::string TVLM::GetSysListFolderPath() const {
  return GetDataFolderPath() + m_SysListFolder + kPathDelimiter;
}

std::string TVLM::GetSettingsFilePath() const {
  return GetSysFolderPath() + "valmora.ini";
}

bool TVLM::LoadSettings() {
  const IniFile ini = IniFile::Open(GetSettingsFilePath());
  // Text that is not a colour, or not a truth, counts as the default.
  SetColor(
      ReadColorText(ini.ReadString(kVLMSection, "Color", "$0000008B")).value_or(kDefaultColor));
  SetDebug(ReadTruthText(ini.ReadString(kVLMSection, "Debug", "False")).value_or(false));
  m_HomePage = ini.ReadString(kVLMSection, "HomePage", kDefaultHomePage);
  m_LabelSearchPrefix = ini.ReadString(kVLMSection, "LabelSearchPrefix", kDefaultLabelSearchPrefix);
  return true;
}

bool TVLM::SaveSettings(std::string* reason) {
  std::string why;
  bool saved = false;
  try {
    // A file that cannot be read is not written over: its other keys would be lost.
    IniFile ini = IniFile::Open(GetSettingsFilePath());
    ini.WriteString(kVLMSection, "Color", WriteColorText(m_Color));
    saved = ini.Save(why);
  } catch (const std::exception& error) {
    why = error.what();
  }
  if (reason != nullptr) {
    *reason = why;
  }
  return saved;
}

std::unique_ptr<TVLM> CreateVLM(Platform& platform, const std::string& root_folder) {
  auto vlm = std::make_unique<TVLM>(platform);
  vlm->SetAppFolder("app");
  vlm->SetSysFolder("sys");
  vlm->SetAppListFolder("applist");
  vlm->SetSysListFolder("syslist");
  vlm->SetVLMFolder("valmora");
  vlm->SetRootFolder(root_folder);
  return vlm;
}

std::unique_ptr<TVLM> InitializeVLM(Platform& platform) {
  const std::string program = platform.ProgramFilePath();
  auto vlm = CreateVLM(platform, program.substr(0, program.rfind(kPathDelimiter) + 1));
  vlm->LoadApps();
  vlm->LoadSystems();
  vlm->LoadSettings();
  return vlm;
}

void FinalizeVLM(std::unique_ptr<TVLM> vlm) {
  // A settings file that cannot be written loses only the colour choice, as at any exit.
  vlm->SaveSettings();
  vlm.reset();
}

}  // namespace valmora
