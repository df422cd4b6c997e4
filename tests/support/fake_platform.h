#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace valmora::testing {

// A platform whose answers the test sets and which records every process it is asked to start.
class FakePlatform final : public Platform {
 public:
  struct StartedProcess {
    std::string executable;
    std::string folder;
    std::vector<std::string> arguments;
  };

  std::string program_file_path;
  // Folders said not to be writable, as a system-wide install's is to its users; every other
  // folder is.
  std::vector<std::string> read_only_folders;
  // The user's own data folder; none unless a test names one.
  std::string user_data_folder;
  bool has_display = false;
  LanguageCodes language;
  // Short forms by long path; a path not listed has none.
  std::map<std::string, std::string> short_paths;
  // Programs the search path finds, by bare name.
  std::map<std::string, std::string> programs_on_path;
  // When set, every start is refused with this as the system's reason.
  std::string start_error;
  std::vector<StartedProcess> started;
  std::vector<std::string> opened_urls;
  // Every file-type registration attempted, with the properties it was made with, in order,
  // and how often the desktop was told of them.
  std::vector<FileAssociationProperties> registered;
  int shell_notifications = 0;
  // A registration for which this gives a failure is refused with it; the notification fails
  // with notify_failures when there are any.
  std::function<std::optional<RegistrationFailure>(const FileAssociationProperties&)>
      refuse_registration;
  std::vector<RegistrationFailure> notify_failures;
  // When set, registrations go to the component this makes, a real one, and are not kept.
  std::function<std::unique_ptr<FileAssociation>()> real_file_association;
  // The free space every folder is said to have; plenty unless a test says otherwise, so
  // that results do not hang on the machine's disk.
  std::optional<uint64_t> free_space = uint64_t{1} << 50;
  // Where emulators are looked for: nowhere unless a test lays out folders of its own.
  EmulatorPlaces emulator_places;

  std::string ProgramFilePath() const override { return program_file_path; }
  bool FolderWritable(const std::string& folder) const override {
    return std::find(read_only_folders.begin(), read_only_folders.end(), folder) ==
           read_only_folders.end();
  }
  std::string UserDataFolder() const override { return user_data_folder; }
  std::vector<std::string> Arguments(int argc, char** argv) const override {
    return std::vector<std::string>(argv + 1, argv + argc);
  }
  bool HasDisplay(std::string& unreachable) const override {
    unreachable.clear();
    return has_display;
  }
  LanguageCodes UserLanguage() const override { return language; }
  std::string FindProgram(const std::string& name) const override {
    const auto found = programs_on_path.find(name);
    return found == programs_on_path.end() ? std::string() : found->second;
  }
  std::string ShortPathName(const std::string& path) const override {
    const auto found = short_paths.find(path);
    return found == short_paths.end() ? std::string() : found->second;
  }
  bool OpenUrl(const std::string& url) override {
    opened_urls.push_back(url);
    return true;
  }
  bool StartProcess(const std::string& executable, const std::string& folder,
                    const std::vector<std::string>& arguments, const ProcessWatch&,
                    StartFailure& failure) override {
    if (!start_error.empty()) {
      failure = {false, start_error};
      return false;
    }
    started.push_back({executable, folder, arguments});
    return true;
  }
  std::unique_ptr<FileAssociation> CreateFileAssociation() override;
  std::optional<uint64_t> FreeSpace(const std::string&) const override { return free_space; }
  EmulatorPlaces EmulatorSearchPlaces() const override { return emulator_places; }
};

// Registers nothing: keeps each registration in the platform that made it.
class RecordingFileAssociation final : public FileAssociation {
 public:
  explicit RecordingFileAssociation(FakePlatform& platform) : m_platform(platform) {}
  bool Register(RegistrationFailure& failure) override {
    m_platform.registered.push_back(*this);
    const std::optional<RegistrationFailure> refused =
        m_platform.refuse_registration ? m_platform.refuse_registration(*this) : std::nullopt;
    if (refused) {
      failure = *refused;
    }
    return !refused;
  }
  bool NotifyShell(std::vector<RegistrationFailure>& failures) override {
    ++m_platform.shell_notifications;
    failures = m_platform.notify_failures;
    return failures.empty();
  }

 private:
  FakePlatform& m_platform;
};

inline std::unique_ptr<FileAssociation> FakePlatform::CreateFileAssociation() {
  if (real_file_association) {
    return real_file_association();
  }
  return std::make_unique<RecordingFileAssociation>(*this);
}

}  // namespace valmora::testing
