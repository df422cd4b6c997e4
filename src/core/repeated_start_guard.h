#pragma once

#include <chrono>
#include <string>

namespace valmora {

// Keeps a second start of the same app for the same file, right after the first, from
// starting a second copy: Enter pressed twice, or a double-click that came as two, while the
// emulator is still opening its window. The caller gives the time of each start.
class RepeatedStartGuard {
 public:
  using Clock = std::chrono::steady_clock;
  // How long after a start the same start again counts as a repeat.
  static constexpr std::chrono::seconds kRepeatWindow{2};

  // False when this start repeats the last one within the window.
  bool Allows(const std::string& app, const std::string& file, Clock::time_point now) const;
  void Started(const std::string& app, const std::string& file, Clock::time_point now);

 private:
  // Empty until the first start.
  std::string m_app;
  std::string m_file;
  Clock::time_point m_started;
};

}  // namespace valmora
