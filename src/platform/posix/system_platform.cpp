#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/platform.h"
#include "platform/posix/posix_services.h"

namespace valmora {
namespace {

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

  std::vector<std::string> Arguments(int argc, char** argv) const override {
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
  }

  bool HasDisplay() const override {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      const char* value = std::getenv(name);
      if (value != nullptr && *value != '\0') {
        return true;
      }
    }
    return false;
  }

  LanguageCodes UserLanguage() const override { return PosixUserLanguage(); }

  // There are no short names here; templates written with them get the long form.
  std::string ShortPathName(const std::string& path) const override { return path; }

  bool StartProcess(const std::string& executable, const std::string& folder,
                    const std::vector<std::string>& arguments, std::string& error) override {
    return PosixStartProcess(executable, folder, arguments, error);
  }
};

}  // namespace

std::unique_ptr<Platform> CreateSystemPlatform() {
  return std::make_unique<PosixPlatform>();
}

}  // namespace valmora
