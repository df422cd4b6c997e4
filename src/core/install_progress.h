#pragma once

#include <cstdint>
#include <string>

namespace valmora {

// How an installation shows its progress: a dialog in the window, a line on a terminal, a
// record in tests. The calls come from the installing thread, in this order: Started once,
// Advanced any number of times, Finished once; none at all when the package cannot even be
// opened.
class InstallProgress {
 public:
  virtual ~InstallProgress() = default;

  // Before the first entry is written. `package` is the package's name without quotes;
  // `bytes_total` is the sum of the sizes the package declares for its files.
  virtual void Started(const std::string& package, uint64_t entries_total,
                       uint64_t bytes_total) = 0;
  // Entries finished and bytes written so far; neither goes down. Sent within long entries
  // too, at most about twenty times a second, and once more with the final figures.
  virtual void Advanced(uint64_t entries_done, uint64_t bytes_done) = 0;
  // After the last entry or the first error, before the result is shown.
  virtual void Finished() = 0;
};

}  // namespace valmora
