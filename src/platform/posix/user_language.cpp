#include <cstdlib>
#include <string_view>

#include "platform/posix/posix_services.h"

namespace valmora {
namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The locale the user's messages are in, as the C library would choose it.
std::string_view MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return {};
}

}  // namespace

// A locale name reads language[_COUNTRY][.codeset][@modifier]; C and POSIX name no language.
LanguageCodes PosixUserLanguage() {
  const std::string_view locale = MessagesLocale();
  LanguageCodes codes;
  if (locale.size() < 2 || !IsLetter(locale[0]) || !IsLetter(locale[1]) ||
      (locale.size() > 2 && IsLetter(locale[2]))) {
    return codes;
  }
  codes.FallbackLang = {Lower(locale[0]), Lower(locale[1])};
  if (locale.size() >= 5 && locale[2] == '_' && IsLetter(locale[3]) && IsLetter(locale[4])) {
    codes.Lang = codes.FallbackLang + '_' + Upper(locale[3]) + Upper(locale[4]);
  }
  return codes;
}

}  // namespace valmora
