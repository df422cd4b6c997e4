#include "platform/random_letters.h"

#include <algorithm>
#include <random>

namespace valmora {
namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string RandomLetters(size_t count) {
  // One generator per thread: installs and saves may run on threads of their own.
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  std::string letters;
  for (size_t i = 0; i < count; ++i) {
    letters.push_back(kLetters[generator() % kLetters.size()]);
  }
  return letters;
}

bool AreRandomLetters(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

}  // namespace valmora
