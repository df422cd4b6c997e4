/*
 * Takes four folder paths from the core at construction and later clears old temporary files from
 * them, all against one cutoff of `now` minus kLeftoverAge.
 */
#include "data_folder_leftovers.h"

#include "core.h"
#include "file_access.h"
#include "platform/leftover_files.h"

namespace valmora {

// Folder names set on the core afterwards are not seen here, so they must be final by now.
DataFolderLeftovers::DataFolderLeftovers(const Core& core)
    : m_data_folder(PathFromUtf8(core.GetDataFolderPath())),
      m_sys_folder(PathFromUtf8(core.GetSysFolderPath())),
      m_app_list_folder(PathFromUtf8(core.GetAppListFolderPath())),
      m_sys_list_folder(PathFromUtf8(core.GetSysListFolderPath())) {}

void DataFolderLeftovers::Remove(std::filesystem::file_time_type now) const {
  const std::filesystem::file_time_type cutoff = now - kLeftoverAge;
  RemoveLeftovers(m_data_folder, cutoff, false);
  for (const std::filesystem::path& folder : {m_sys_folder, m_app_list_folder, m_sys_list_folder}) {
    RemoveLeftovers(folder, cutoff, true);
  }
}

}  // namespace valmora
