#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/free_space.h"
#include "platform/platform.h"
#include "platform/posix/early_end_watch.h"
#include "platform/posix/freedesktop_association.h"
#include "platform/posix/posix_services.h"

namespace valmora {
namespace {

constexpr const char* kWatcherProgramName = "valmora-watcher";

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

class PosixPlatform final : public Platform {
 public:
  std::string ProgramFilePath() const override {
    std::string path(4096, '\0');
    for (;;) {
      const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
      if (length < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot find the program's own file");
      }
      if (static_cast<size_t>(length) < path.size()) {
        path.resize(static_cast<size_t>(length));
        return path;
      }
      path.resize(path.size() * 2);
    }
  }

  bool FolderWritable(const std::string& folder) const override {
    return PosixFolderWritable(folder);
  }

  std::string UserDataFolder() const override {
    return PosixUserDataFolder(Variable("XDG_DATA_HOME"), Variable("HOME"));
  }

  std::vector<std::string> Arguments(int argc, char** argv) const override {
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
  }

  bool HasDisplay(std::string& unreachable) const override { return PosixHasDisplay(unreachable); }

  LanguageCodes UserLanguage() const override { return PosixUserLanguage(); }

  std::string FindProgram(const std::string& name) const override { return PosixFindProgram(name); }

  // There are no short names here; templates written with them get the long form.
  std::string ShortPathName(const std::string& path) const override { return path; }

  // The desktop's own opener knows the user's browser.
  bool OpenUrl(const std::string& url) override {
    const std::string opener = PosixFindProgram("xdg-open");
    StartFailure failure;
    int ending = -1;
    return !opener.empty() && PosixStartProcess(opener, "/", {url}, {}, ending, failure);
  }

  bool StartProcess(const std::string& executable, const std::string& folder,
                    const std::vector<std::string>& arguments, const ProcessWatch& watch,
                    StartFailure& failure) override {
    int ending = -1;
    AppLog log;
    if (!watch.log_file.empty()) {
      log = {watch.log_file, WatcherProgram()};
    }
    if (!PosixStartProcess(executable, folder, arguments, log, ending, failure)) {
      return false;
    }
    if (ending >= 0 && watch.on_early_failure) {
      m_early_ends.Add(ending, watch.on_early_failure);
    } else if (ending >= 0) {
      ::close(ending);
    }
    return true;
  }

  // The icons stand in the data folder beside the program, where the build and the portable
  // folder put them.
  std::unique_ptr<FileAssociation> CreateFileAssociation() override {
    FreedesktopFolders folders = FreedesktopFoldersOfThisProcess();
    folders.icons =
        std::filesystem::path(ProgramFilePath()).parent_path() / "valmora" / "sys" / "icons";
    return CreateFreedesktopAssociation(std::move(folders));
  }
  std::optional<uint64_t> FreeSpace(const std::string& folder) const override {
    return FreeSpaceOfFolder(folder);
  }

  EmulatorPlaces EmulatorSearchPlaces() const override { return PosixEmulatorPlaces(); }

 private:
  // The program that copies a started app's output into its log, beside this one; none when
  // it is missing, and the app then writes where this program writes.
  std::string WatcherProgram() const {
    std::string watcher =
        (std::filesystem::path(ProgramFilePath()).parent_path() / kWatcherProgramName).string();
    return ::access(watcher.c_str(), X_OK) == 0 ? watcher : std::string();
  }

  // An app that ends with a failure within this time most likely refused what it was given.
  EarlyEndWatch m_early_ends{std::chrono::seconds(5)};
};

}  // namespace

std::unique_ptr<Platform> CreateSystemPlatform() {
  // With TZ unset the C library checks /etc/localtime at every local time it works out, and
  // reading an archive's listing works out one per entry: naming the same file once keeps the
  // identify benchmark's ZIP of 2,000 entries from 2,000 status calls. A TZ the user set stays.
  ::setenv("TZ", ":/etc/localtime", 0);
  return std::make_unique<PosixPlatform>();
}

}  // namespace valmora
