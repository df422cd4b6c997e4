#include "actions/data_file_limit.h"

#include "core/file_name.h"
#include "core/text_compare.h"
#include "platform/read_limits.h"

namespace valmora {

// Folder names are matched ignoring letter case, as Windows opens them.
std::optional<uint64_t> MostBytesOfDataFile(const std::vector<std::string>& parts) {
  if (parts.size() < 2) {
    return std::nullopt;
  }
  const std::string& top = parts.front();
  if (SameAsciiIgnoringCase(top, "applist") || SameAsciiIgnoringCase(top, "syslist")) {
    return kMostIniFileBytes;
  }
  if (!SameAsciiIgnoringCase(top, "sys")) {
    return std::nullopt;
  }
  const std::string& name = parts.back();
  if (parts.size() == 2 && SameAsciiIgnoringCase(name, "choices.ini")) {
    return kMostChoicesBytes;
  }
  if (HasExtension(name, ".ini")) {
    return kMostIniFileBytes;
  }
  if (HasExtension(name, ".po") || HasExtension(name, ".qm")) {
    return kMostTranslationBytes;
  }
  // The header picture and the icons, the largest files read there.
  return kMostHeaderPictureBytes;
}

}  // namespace valmora
