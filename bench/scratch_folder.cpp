#include "scratch_folder.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace valmora::bench {

ScratchFolder::ScratchFolder(const char* purpose)
    : m_path(std::filesystem::temp_directory_path() /
             ("valmora-bench-" + std::string(purpose) + "-" + std::to_string(::getpid()))) {
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  std::filesystem::remove_all(m_path, error);
}

}  // namespace valmora::bench
