#include "platform/part_file_name.h"

#include "platform/random_letters.h"

namespace valmora {
namespace {

constexpr std::string_view kPrefix = ".valmora-";
constexpr std::string_view kSuffix = ".part";
constexpr size_t kRandomLength = 10;

}  // namespace

std::string NewPartFileName() {
  return std::string(kPrefix) + RandomLetters(kRandomLength) + std::string(kSuffix);
}

bool IsPartFileName(std::string_view name) {
  return name.size() == kPrefix.size() + kRandomLength + kSuffix.size() &&
         name.starts_with(kPrefix) && name.ends_with(kSuffix) &&
         AreRandomLetters(name.substr(kPrefix.size(), kRandomLength));
}

}  // namespace valmora
