#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "install_progress.h"

namespace valmora {

// Console mode: one line on standard error, redrawn in place, once an installation has
// lasted about half a second, and wiped when it ends so that the result's line stands
// alone. Nothing at all when standard error is not a terminal, where redrawn lines would
// pile up in a log.
class ConsoleInstallProgress final : public InstallProgress {
 public:
  ConsoleInstallProgress();
  // `shown` false keeps the line away; `delay` is how long the installation runs unseen.
  ConsoleInstallProgress(std::FILE* stream, bool shown, std::chrono::milliseconds delay);

  void Started(const std::string& package, uint64_t entries_total, uint64_t bytes_total) override;
  void Advanced(uint64_t entries_done, uint64_t bytes_done) override;
  void Finished() override;

 private:
  std::FILE* m_stream;
  bool m_shown;
  std::chrono::milliseconds m_delay;
  std::chrono::steady_clock::time_point m_start;
  std::string m_package;
  uint64_t m_entries_total = 0;
  uint64_t m_bytes_total = 0;
  size_t m_drawn_width = 0;
};

}  // namespace valmora
