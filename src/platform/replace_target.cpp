#include "platform/replace_target.h"

#include <algorithm>
#include <cctype>

#include "platform/random_letters.h"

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

namespace {

constexpr size_t kRandomLength = 8;

}  // namespace

fs::path TemporaryBeside(const fs::path& target) {
  fs::path name = ".";
  name += target.filename();
  name += ".";
  name += RandomLetters(kRandomLength);
  return target.parent_path() / name;
}

bool IsIniReplacementName(std::string_view name) {
  constexpr std::string_view kIni = ".ini.";
  // The dot, a name of at least one letter, ".ini.", the random letters.
  if (name.size() < 2 + kIni.size() + kRandomLength || name.front() != '.') {
    return false;
  }
  const std::string_view ending =
      name.substr(name.size() - kRandomLength - kIni.size(), kIni.size());
  return std::equal(
             ending.begin(), ending.end(), kIni.begin(), kIni.end(),
             [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }) &&
         AreRandomLetters(name.substr(name.size() - kRandomLength));
}

}  // namespace valmora
