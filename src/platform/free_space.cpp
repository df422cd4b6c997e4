#include "platform/free_space.h"

#include <filesystem>
#include <system_error>

namespace valmora {

std::optional<uint64_t> FreeSpaceOfFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::path existing =
      std::filesystem::absolute(std::u8string(folder.begin(), folder.end()), error);
  if (error) {
    return std::nullopt;
  }
  while (!std::filesystem::exists(existing, error)) {
    if (!existing.has_relative_path()) {
      return std::nullopt;
    }
    existing = existing.parent_path();
  }
  const std::filesystem::space_info space = std::filesystem::space(existing, error);
  if (error || space.available == static_cast<std::uintmax_t>(-1)) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(space.available);
}

}  // namespace valmora
