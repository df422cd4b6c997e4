#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

namespace valmora {
namespace {

// Sets the locale variables for one case and puts the old values back afterwards.
class LocaleVariables {
 public:
  LocaleVariables(const char* lc_all, const char* lc_messages, const char* lang) {
    const char* values[] = {lc_all, lc_messages, lang};
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      m_saved[i] = old == nullptr ? nullptr : strdup(old);
      Set(kNames[i], values[i]);
    }
  }
  ~LocaleVariables() {
    for (int i = 0; i < 3; ++i) {
      Set(kNames[i], m_saved[i]);
      std::free(m_saved[i]);
    }
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  char* m_saved[3] = {};
};

TEST(UserLanguage, ComesFromTheLocaleTheUserRunsUnder) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* fallback;
    const char* full;
  };
  const Case cases[] = {
      {nullptr, nullptr, "es_AR.UTF-8", "es", "es_AR"},
      {nullptr, "de_DE.UTF-8", "es_AR.UTF-8", "de", "de_DE"},
      {"pt_PT@euro", "de_DE", "es_AR", "pt", "pt_PT"},
      {"", "", "fr", "fr", ""},
      {nullptr, nullptr, "C", "", ""},
      {nullptr, nullptr, "C.UTF-8", "", ""},
      {nullptr, nullptr, "POSIX", "", ""},
      {nullptr, nullptr, nullptr, "", ""},
      {nullptr, nullptr, "ast_ES.UTF-8", "", ""},
  };
  const auto platform = CreateSystemPlatform();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "-") + " " +
                 (c.lc_messages ? c.lc_messages : "-") + " " + (c.lang ? c.lang : "-"));
    const LocaleVariables locale(c.lc_all, c.lc_messages, c.lang);
    const LanguageCodes codes = platform->UserLanguage();
    EXPECT_EQ(codes.FallbackLang, c.fallback);
    EXPECT_EQ(codes.Lang, c.full);
  }
}

}  // namespace
}  // namespace valmora
