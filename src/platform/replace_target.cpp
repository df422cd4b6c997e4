#include "platform/replace_target.h"

#include <random>

namespace valmora {

namespace fs = std::filesystem;

bool ReplaceTarget(const fs::path& file, fs::path& target, std::string& reason) {
  std::error_code error;
  target = file;
  if (fs::is_symlink(file, error)) {
    target = fs::canonical(file, error);
    if (error) {
      reason = error.message();
      return false;
    }
  }
  return true;
}

fs::path TemporaryBeside(const fs::path& target) {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(1, '.');
  for (int i = 0; i < 8; ++i) {
    suffix.push_back(kLetters[generator() % (sizeof kLetters - 1)]);
  }
  fs::path name = ".";
  name += target.filename();
  name += suffix;
  return target.parent_path() / name;
}

}  // namespace valmora
