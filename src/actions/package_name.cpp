#include "actions/package_name.h"

namespace valmora {

std::string PackageName(std::string_view file_name) {
  // The path comes from a dialog or the command line of any system, so "/" ends the folder
  // as well as "\" and ":".
  const size_t folder_end = file_name.find_last_of("\\/:");
  if (folder_end != std::string_view::npos) {
    file_name.remove_prefix(folder_end + 1);
  }
  const size_t dot = file_name.rfind('.');
  return std::string(dot == std::string_view::npos ? file_name : file_name.substr(0, dot));
}

}  // namespace valmora
