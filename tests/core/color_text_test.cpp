#include "core/color_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace valmora {
namespace {

// The named colours are part of the settings file format: a wrong digit here would turn a
// user's colour into another one on the next save.
TEST(ColorText, EveryNamedColorReadsAndWritesBack) {
  const struct {
    const char* name;
    int32_t value;
  } cases[] = {
      {"clBlack", 0x000000}, {"clMaroon", 0x000080},     {"clGreen", 0x008000},
      {"clOlive", 0x008080}, {"clNavy", 0x800000},       {"clPurple", 0x800080},
      {"clTeal", 0x808000},  {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
      {"clRed", 0x0000FF},   {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
      {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
      {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadColorText(c.name), c.value);
    EXPECT_EQ(WriteColorText(c.value), c.name);
  }
}

TEST(ReadColorText, NamesAndNumbers) {
  const struct {
    const char* name;
    const char* text;
    int32_t expected;
  } cases[] = {
      {"name", "clRed", 255},
      {"name in upper case", "CLRED", 255},
      {"name in lower case", "clred", 255},
      {"name in mixed case", "ClMoNeYgReEn", 0xC0DCC0},
      {"hexadecimal default", "$0000008B", 139},
      {"decimal default", "139", 139},
      {"lower-case hexadecimal", "$00ff0000", 0xFF0000},
      {"short hexadecimal", "$8b", 139},
      {"zero", "0", 0},
      {"negative decimal", "-1", -1},
      {"smallest decimal", "-2147483648", INT32_MIN},
      {"largest decimal", "2147483647", INT32_MAX},
      // Hexadecimal text spells all 32 bits, so the top bit makes the value negative.
      {"hexadecimal with the top bit", "$FFFFFFFF", -1},
      {"hexadecimal smallest", "$80000000", INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadColorText(c.text), std::optional<int32_t>(c.expected));
  }
}

TEST(ReadColorText, AnythingElseIsNotColorText) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"word", "abc"},
      {"name with a blank", "cl Red"},
      {"name with a trailing blank", "clRed "},
      {"unknown name", "clOrange"},
      {"dollar alone", "$"},
      {"dollar and non-digits", "$xyz"},
      {"dollar and a sign", "$-1"},
      {"nine hexadecimal digits", "$123456789"},
      {"digits then letters", "12a"},
      {"decimal with a hexadecimal prefix", "0x8B"},
      {"decimal with a leading blank", " 139"},
      {"decimal above 32 bits", "2147483648"},
      {"decimal below 32 bits", "-2147483649"},
      {"huge decimal", "99999999999999999999"},
      {"sign alone", "-"},
      {"two signs", "+-1"},
      {"fraction", "1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadColorText(c.text), std::nullopt);
  }
}

TEST(WriteColorText, UnnamedValuesAreEightUpperCaseHexDigits) {
  const struct {
    const char* name;
    int32_t color;
    const char* expected;
  } cases[] = {
      {"default dark red", 139, "$0000008B"},
      {"mixed components", 0x123456, "$00123456"},
      {"letters are upper case", 0xABCDEF, "$00ABCDEF"},
      {"top byte set", 0x01000000, "$01000000"},
      {"minus one", -1, "$FFFFFFFF"},
      {"smallest", INT32_MIN, "$80000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteColorText(c.color), c.expected);
    EXPECT_EQ(ReadColorText(c.expected), std::optional<int32_t>(c.color));
  }
}

}  // namespace
}  // namespace valmora
