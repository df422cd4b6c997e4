#pragma once

#include <map>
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
  bool has_display = false;
  LanguageCodes language;
  // Short forms by long path; a path not listed has none.
  std::map<std::string, std::string> short_paths;
  // When set, every start is refused with this text.
  std::string start_error;
  std::vector<StartedProcess> started;

  std::string ProgramFilePath() const override { return program_file_path; }
  std::vector<std::string> Arguments(int argc, char** argv) const override {
    return std::vector<std::string>(argv + 1, argv + argc);
  }
  bool HasDisplay() const override { return has_display; }
  LanguageCodes UserLanguage() const override { return language; }
  std::string ShortPathName(const std::string& path) const override {
    const auto found = short_paths.find(path);
    return found == short_paths.end() ? std::string() : found->second;
  }
  bool StartProcess(const std::string& executable, const std::string& folder,
                    const std::vector<std::string>& arguments, std::string& error) override {
    if (!start_error.empty()) {
      error = start_error;
      return false;
    }
    started.push_back({executable, folder, arguments});
    return true;
  }
};

}  // namespace valmora::testing
