#pragma once

#include <memory>
#include <string>

namespace valmora {

// The operating-system services the program needs, so that the core runs the same against
// the real system, in tests and on every supported system. Paths are UTF-8.
class Platform {
 public:
  virtual ~Platform() = default;

  // Full path of the running program file, as the system reports it for the program itself.
  virtual std::string ProgramFilePath() const = 0;

  // Whether windows can be shown: a display to draw on, or a toolkit platform chosen.
  virtual bool HasDisplay() const = 0;
};

std::unique_ptr<Platform> CreateSystemPlatform();

}  // namespace valmora
