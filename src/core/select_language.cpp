#include "select_language.h"

#include <iostream>

#include "file_access.h"
#include "platform/platform.h"
#include "uvlm.h"

namespace valmora {

void SelectLanguage(TVLM& vlm) {
  const std::string i18n = vlm.GetSysFolderPath() + "i18n" + kPathDelimiter;
  const LanguageCodes codes = vlm.platform().UserLanguage();
  const std::string candidate = i18n + "valmora." + codes.FallbackLang + ".po";
  std::string file;
  if (codes.FallbackLang == "es") {
    file = i18n + "valmora.es.po";
  } else if (IsExistingFile(candidate)) {
    file = candidate;
  } else {
    file = i18n + "valmora.en.po";
  }
  std::string diagnostic;
  vlm.Messages().TranslateFromFile(file, diagnostic);
  if (!diagnostic.empty()) {
    std::cerr << diagnostic << std::endl;
  }
  if (vlm.Debug()) {
    vlm.ShowMessage("Lang: " + codes.Lang + " FallbackLang: " + codes.FallbackLang);
  }
}

}  // namespace valmora
