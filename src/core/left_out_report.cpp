#include <filesystem>
#include <system_error>

#include "core.h"
#include "file_access.h"
#include "left_out_file.h"
#include "platform/file_replace.h"

namespace valmora {

std::string Core::GetLeftOutLogPath() const {
  return GetDataFolderPath() + "logs" + kPathDelimiter + "left-out.log";
}

// The log is replaced whole, so that it always holds what the last load left out, and no more.
std::string Core::LeftOutRecordsReport() const {
  const std::vector<LeftOutFile> left_out = LeftOutRecords();
  if (left_out.empty()) {
    return {};
  }
  const std::string log = GetLeftOutLogPath();
  const std::filesystem::path log_path = PathFromUtf8(log);
  std::error_code error;
  std::filesystem::create_directories(log_path.parent_path(), error);
  std::string reason;
  const bool logged =
      !error && ReplaceFileContents(log_path, LeftOutDetails(Messages(), left_out), reason);
  return LeftOutSummary(Messages(), left_out, GetDataFolderPath(), logged ? log : std::string());
}

}  // namespace valmora
