// Prints the language codes that the Windows platform reads from the user's locale, one per
// line: "FallbackLang=" and "Lang=". Wine takes the locale from the environment it starts in,
// so CTest runs this once per locale.

#include <cstdio>

#include "platform/platform.h"

int main() {
  const valmora::LanguageCodes codes = valmora::CreateSystemPlatform()->UserLanguage();
  std::printf("FallbackLang=%s\nLang=%s\n", codes.FallbackLang.c_str(), codes.Lang.c_str());
  return 0;
}
