#include "core/shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf8_text.h"

namespace valmora {
namespace {

TEST(ShownText, ShortTextIsShownWhole) {
  for (const std::string& text :
       {std::string(), std::string("Nestopia"), std::string(kMostShownBytes, 'a')}) {
    EXPECT_EQ(ShownText(text), text);
  }
}

// Names of megabytes come from records and packages that nobody checked; what is shown of
// them stays within the limit, keeps both ends, and never splits a character, wherever the
// cut falls among characters of each width.
TEST(ShownText, LongTextKeepsBothEndsWithinTheLimit) {
  for (const std::string character : {"x", "\xC3\xA1", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
    for (size_t padding = 0; padding < 4; ++padding) {
      SCOPED_TRACE(character + " after " + std::to_string(padding) + " bytes");
      std::string text = "start" + std::string(padding, '-');
      for (int i = 0; i < 2'000; ++i) {
        text += character;
      }
      text += std::string(padding, '-') + "Game.nes";
      const std::string shown = ShownText(text);
      EXPECT_LE(shown.size(), kMostShownBytes);
      EXPECT_TRUE(shown.starts_with("start"));
      EXPECT_TRUE(shown.ends_with("Game.nes"));
      EXPECT_NE(shown.find("\u2026"), std::string::npos);
      EXPECT_TRUE(IsValidUtf8(shown));
    }
  }
}

TEST(Quoted, QuotesWhatIsShown) {
  EXPECT_EQ(Quoted("Sega Saturn"), "\"Sega Saturn\"");
  const std::string quoted = Quoted(std::string(100'000, 'n'));
  EXPECT_LE(quoted.size(), kMostShownBytes + 2);
  EXPECT_TRUE(quoted.starts_with("\"n") && quoted.ends_with("n\""));
}

}  // namespace
}  // namespace valmora
