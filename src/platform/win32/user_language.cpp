#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "platform/win32/win32_services.h"

namespace valmora {
namespace {

// One value of the user's default locale, or empty when the system has none.
std::string LocaleValue(LCTYPE type) {
  const int size = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, nullptr, 0);
  if (size <= 1) {
    return {};
  }
  std::wstring value(static_cast<size_t>(size), L'\0');
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, value.data(), size);
  if (length <= 1) {
    return {};
  }
  value.resize(static_cast<size_t>(length - 1));  // without the terminating null
  return Utf8FromWide(value);
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// The abbreviated names have three letters. The language's are its two-letter code and a
// letter for the variant (ESN and ESS are both es, ENU is en). The country's first two letters
// are its two-letter code for most countries; Portugal's PRT would give Puerto Rico's PR.
LanguageCodes Win32UserLanguage() {
  LanguageCodes codes;
  const std::string language = LocaleValue(LOCALE_SABBREVLANGNAME);
  const std::string country = LocaleValue(LOCALE_SABBREVCTRYNAME);
  for (const char c : language.substr(0, 2)) {
    codes.FallbackLang.push_back(Lower(c));
  }
  if (!codes.FallbackLang.empty() && !country.empty()) {
    codes.Lang = codes.FallbackLang + '_' + (country == "PRT" ? "PT" : country.substr(0, 2));
  }
  return codes;
}

}  // namespace valmora
