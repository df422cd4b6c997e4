#include "support/started_record.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "core/file_access.h"
#include "support/temp_folder.h"

namespace valmora::testing {

Record WaitForRecord(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(PathFromUtf8(path)) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Record record;
  std::istringstream lines(ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    record[line.substr(0, equals)].push_back(line.substr(equals + 1));
  }
  return record;
}

}  // namespace valmora::testing
