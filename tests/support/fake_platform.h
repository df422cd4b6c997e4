#pragma once

#include <string>

#include "platform/platform.h"

namespace valmora::testing {

// A platform whose answers the test sets.
class FakePlatform final : public Platform {
 public:
  std::string program_file_path;
  bool has_display = false;

  std::string ProgramFilePath() const override { return program_file_path; }
  bool HasDisplay() const override { return has_display; }
};

}  // namespace valmora::testing
