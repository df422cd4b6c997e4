#include "data_folder_choice.h"

#include "file_access.h"
#include "platform/platform.h"

namespace valmora {

DataFolderChoice ChooseDataFolder(const Platform& platform, const std::string& program_folder) {
  const DataFolderChoice beside{program_folder, kShippedDataFolderName, {}};
  const std::string shipped = program_folder + kShippedDataFolderName;
  // Asked in this order, a portable folder costs its start one question to the system.
  if (platform.FolderWritable(shipped) || IsExistingFile(shipped + kPathDelimiter + "portable")) {
    return beside;
  }
  const std::string own = platform.UserDataFolder();
  const size_t delimiter = own.rfind(kPathDelimiter);
  if (delimiter == std::string::npos || delimiter + 1 == own.size()) {
    return beside;
  }
  return {own.substr(0, delimiter + 1), own.substr(delimiter + 1), shipped};
}

}  // namespace valmora
