// The toolkit's own texts follow the language of the messages, from the translation folder the
// program carries before the toolkit's own.

#include "windows/toolkit_translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLibraryInfo>
#include <QMessageBox>
#include <filesystem>
#include <string_view>

#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::TempFolder;
using testing::WriteFile;

namespace fs = std::filesystem;

fs::path ToolkitTranslation(const char* language) {
  return fs::path(QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()) /
         (std::string("qtbase_") + language + ".qm");
}

// The texts of a question's buttons, without the marks of their shortcut keys.
QString YesNoTexts() {
  QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
  QString texts = box.button(QMessageBox::Yes)->text() + "/" + box.button(QMessageBox::No)->text();
  return texts.remove('&');
}

TEST(ToolkitTranslation, ButtonsSpeakTheLanguageOfTheMessages) {
  struct Case {
    const char* name;
    const char* language;
    // Which of the toolkit's translations stands in the carried folder under the language's
    // name, if any; "broken" for a file that is no translation at all.
    const char* carried;
    const char* buttons;
  };
  const Case cases[] = {
      {"Spanish from the toolkit's folder", "es", nullptr, "Sí/No"},
      {"English is the toolkit's own", "en", nullptr, "Yes/No"},
      {"the carried folder comes first", "es", "fr", "Oui/Non"},
      {"a language only the carried folder has", "xx", "es", "Sí/No"},
      {"a broken carried file is passed over", "es", "broken", "Sí/No"},
      {"a language nobody has", "xx", nullptr, "Yes/No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string carried = folder.Join(std::string("qtbase_") + c.language + ".qm");
    if (c.carried != nullptr && std::string_view(c.carried) == "broken") {
      WriteFile(carried, "not a translation");
    } else if (c.carried != nullptr) {
      fs::copy_file(ToolkitTranslation(c.carried), carried);
    }
    {
      QObject owner;
      LoadToolkitTranslation({c.language, folder.Text()}, owner);
      EXPECT_EQ(YesNoTexts().toStdString(), c.buttons);
    }
    // Gone with its owner.
    EXPECT_EQ(YesNoTexts().toStdString(), "Yes/No");
  }
}

}  // namespace
}  // namespace valmora
