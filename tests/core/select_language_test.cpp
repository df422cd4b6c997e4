#include "core/select_language.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::WriteFile;

std::string Catalogue(const char* translation) {
  return std::string("#: uresourcestring.rsagregar\nmsgid \"Agregar\"\nmsgstr \"") + translation +
         "\"\n";
}

TEST(SelectLanguage, ChoosesTheFileForTheUsersLanguage) {
  struct Case {
    const char* name;
    LanguageCodes codes;
    std::vector<std::string> files;  // languages whose catalogue exists
    const char* text;
    const char* language;  // the language the texts are in
  };
  const Case cases[] = {
      {"Spanish uses its own file", {"es", "es_AR"}, {"es", "en"}, "es", "es"},
      {"Spanish without a file keeps the defaults", {"es", "es_ES"}, {"en"}, "Agregar", "es"},
      {"German without a file gets English", {"de", "de_DE"}, {"en", "fr"}, "en", "en"},
      {"Portuguese with a file", {"pt", "pt_PT"}, {"pt", "en"}, "pt", "pt"},
      {"no language gets English", {"", ""}, {"en"}, "en", "en"},
      {"nothing at all keeps the Spanish defaults", {"de", "de_DE"}, {}, "Agregar", "es"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    for (const std::string& language : c.files) {
      WriteFile(folder.Data("sys/i18n/valmora." + language + ".po"), Catalogue(language.c_str()));
    }
    folder.platform.language = c.codes;
    Core& core = folder.Start();
    const ChosenTranslation chosen = SelectLanguage(core);
    EXPECT_EQ(core.Messages().Text(rsagregar), c.text);
    EXPECT_EQ(chosen.language, c.language);
    EXPECT_EQ(std::filesystem::path(chosen.folder),
              std::filesystem::path(folder.Data("sys/i18n/")));
    EXPECT_TRUE(folder.messages.shown.empty());
  }
}

// The language is chosen before the settings are read; Debug shows the codes afterwards.
TEST(SelectLanguage, DebugShowsTheCodesOnceTheSettingsAreRead) {
  DataFolder folder;
  WriteFile(folder.Data("sys/valmora.ini"), "[VLM]\r\nDebug=1\r\n");
  folder.platform.language = {"pt", "pt_PT"};
  Core& core = folder.Start();
  SelectLanguage(core);
  EXPECT_TRUE(folder.messages.shown.empty());
  ShowLanguageCodes(core);
  EXPECT_THAT(folder.messages.Texts(), ::testing::ElementsAre("Lang: pt_PT FallbackLang: pt"));
}

TEST(SelectLanguage, BrokenFileIsToldOnStandardErrorAndStartGoesOn) {
  DataFolder folder;
  WriteFile(folder.Data("sys/i18n/valmora.en.po"), "msgstr \"\xC3\"\n");
  ::testing::internal::CaptureStderr();
  const ChosenTranslation chosen = SelectLanguage(folder.Start());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("valmora.en.po"), std::string::npos) << err;
  EXPECT_EQ(folder.core().Messages().Text(rsagregar), "Agregar");
  EXPECT_EQ(chosen.language, "es");
}

}  // namespace
}  // namespace valmora
