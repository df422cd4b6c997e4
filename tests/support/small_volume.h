#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace valmora::testing {

// A small file system of its own mounted on a folder, so that writes meet a full disk or
// read-only media for real rather than through a stand-in. Mounting takes root's rights
// (or the capability to mount); without them `mounted()` is false, with the reason in
// `why_not()`, and the tests that need one skip. The folder is empty once mounted.
class SmallVolume {
 public:
  SmallVolume(const std::filesystem::path& folder, size_t bytes);
  SmallVolume(const SmallVolume&) = delete;
  SmallVolume& operator=(const SmallVolume&) = delete;
  ~SmallVolume();

  bool mounted() const { return m_mounted; }
  const std::string& why_not() const { return m_why_not; }

  // Takes every free byte with a file of its own, so that the next write finds no room.
  void Fill();
  // From now on nothing on it can be changed.
  void MakeReadOnly();

 private:
  std::filesystem::path m_folder;
  bool m_mounted = false;
  std::string m_why_not;
};

}  // namespace valmora::testing
