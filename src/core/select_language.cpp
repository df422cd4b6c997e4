#include "select_language.h"

#include <iostream>

#include "core.h"
#include "file_access.h"
#include "platform/platform.h"

namespace valmora {

ChosenTranslation SelectLanguage(Core& core) {
  const std::string i18n = core.GetSysFolderPath() + "i18n" + kPathDelimiter;
  const LanguageCodes codes = core.platform().UserLanguage();
  const std::string candidate = i18n + "valmora." + codes.FallbackLang + ".po";
  std::string language;
  if (codes.FallbackLang == "es") {
    language = "es";
  } else if (IsExistingFile(candidate)) {
    language = codes.FallbackLang;
  } else {
    language = "en";
  }
  std::string diagnostic;
  const bool translated =
      core.Messages().TranslateFromFile(i18n + "valmora." + language + ".po", diagnostic);
  if (!diagnostic.empty()) {
    std::cerr << diagnostic << std::endl;
  }
  return {translated ? language : "es", i18n};
}

void ShowLanguageCodes(const Core& core) {
  if (core.Debug()) {
    const LanguageCodes codes = core.platform().UserLanguage();
    core.ShowMessage("Lang: " + codes.Lang + " FallbackLang: " + codes.FallbackLang);
  }
}

}  // namespace valmora
