#pragma once

#include <filesystem>

namespace valmora::bench {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes, also when a benchmark fails half-way.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* purpose);
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace valmora::bench
