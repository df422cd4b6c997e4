#include "core/truth_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace valmora {
namespace {

TEST(ReadTruthText, WordsAndNumbers) {
  const struct {
    const char* name;
    const char* text;
    std::optional<bool> expected;
  } cases[] = {
      {"True", "True", true},
      {"upper case", "TRUE", true},
      {"lower case", "true", true},
      {"mixed case", "tRuE", true},
      {"False", "False", false},
      {"False in upper case", "FALSE", false},
      {"one", "1", true},
      {"zero", "0", false},
      {"negative", "-3", true},
      {"plus sign", "+2", true},
      {"zeros", "00", false},
      {"negative zero", "-0", false},
      // Only zero or not zero matters, so a number too big for any integer type still counts.
      {"long number", "100000000000000000000000", true},
      {"long zero", "000000000000000000000000", false},
      {"empty", "", std::nullopt},
      {"yes", "yes", std::nullopt},
      {"fraction", "1.5", std::nullopt},
      {"sign alone", "-", std::nullopt},
      {"hexadecimal", "$1", std::nullopt},
      {"word with a trailing blank", "True ", std::nullopt},
      {"part of the word", "Tru", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadTruthText(c.text), c.expected);
  }
}

TEST(TruthText, WrittenWordsReadBack) {
  EXPECT_EQ(WriteTruthText(true), "True");
  EXPECT_EQ(WriteTruthText(false), "False");
  EXPECT_EQ(ReadTruthText(WriteTruthText(true)), true);
  EXPECT_EQ(ReadTruthText(WriteTruthText(false)), false);
}

}  // namespace
}  // namespace valmora
