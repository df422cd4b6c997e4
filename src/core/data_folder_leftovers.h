#pragma once

#include <filesystem>

namespace valmora {

class Core;

// The temporary files that writes of an earlier run, killed in the middle, left in the data
// folder: in the record folders and the sys folder, where records, settings and remembered
// choices are rewritten and where packages put theirs, and in the data folder itself. The
// apps' own folders, which may hold any number of files, are cleaned by the next install into
// them. It keeps the folders' paths alone, so that it can work on a thread of its own while
// the core is in use.
class DataFolderLeftovers {
 public:
  explicit DataFolderLeftovers(const Core& core);

  // Removes those last written long enough before `now` to be left over.
  void Remove(std::filesystem::file_time_type now) const;

 private:
  std::filesystem::path m_data_folder;
  std::filesystem::path m_sys_folder;
  std::filesystem::path m_app_list_folder;
  std::filesystem::path m_sys_list_folder;
};

}  // namespace valmora
