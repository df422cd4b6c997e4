#pragma once

#include <string>

namespace valmora {

class Core;

// The language the message texts are in once the translation is chosen, and the folder of the
// translation files, where the toolkit's own texts for that language may stand too.
struct ChosenTranslation {
  // The default texts are Spanish.
  std::string language = "es";
  std::string folder;
};

// Replaces the message texts from the PO file for the user's language, once at start-up:
// "valmora.es.po" for Spanish, "valmora.<language>.po" when it exists, otherwise
// "valmora.en.po", all in the sys folder's "i18n" folder. It goes by the user's locale alone,
// before anything else is read, so that whatever start-up meets is told in that language.
// Problems with the file are written to standard error; start-up always goes on. Where no
// file could be used, the texts stay the Spanish defaults, and the language says so.
ChosenTranslation SelectLanguage(Core& core);

// With Debug on, shows the language codes that SelectLanguage went by; the settings that say
// so are read after it.
void ShowLanguageCodes(const Core& core);

}  // namespace valmora
