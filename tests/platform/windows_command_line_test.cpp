#include "platform/windows_command_line.h"

#include <gtest/gtest.h>

namespace valmora {
namespace {

TEST(WindowsCommandLine, QuotesTheProgramAndEveryArgumentWithASpace) {
  struct Case {
    const char* name;
    std::string executable;
    std::vector<std::string> arguments;
    std::string expected;
  };
  const Case cases[] = {
      {"no arguments", "C:\\Emu\\emu.exe", {}, "\"C:\\Emu\\emu.exe\""},
      {"program with a space", "C:\\My Emu\\emu.exe", {"-rom"}, "\"C:\\My Emu\\emu.exe\" -rom"},
      {"path with a space is one argument",
       "C:\\Emu\\emu.exe",
       {"-rom", "D:\\My Roms\\game.rom"},
       "\"C:\\Emu\\emu.exe\" -rom \"D:\\My Roms\\game.rom\""},
      {"switch and path in one entry stay one argument",
       "e.exe",
       {"-rom D:\\Roms\\game.rom"},
       "\"e.exe\" \"-rom D:\\Roms\\game.rom\""},
      {"quotes are neither escaped nor a reason to quote",
       "e.exe",
       {"a\"b", "say \"hi\"", "C:\\dir\\"},
       "\"e.exe\" a\"b \"say \"hi\"\" C:\\dir\\"},
      {"a quoted argument's last backslashes are doubled, so that its quote still ends it",
       "e.exe",
       {"D:\\My Roms\\", "E:\\a b\\\\", "-x"},
       "\"e.exe\" \"D:\\My Roms\\\\\" \"E:\\a b\\\\\\\\\" -x"},
      {"only the space counts as a blank", "e.exe", {"a\tb"}, "\"e.exe\" a\tb"},
      {"an empty argument leaves only its separator", "e.exe", {"", "x"}, "\"e.exe\"  x"},
      {"non-ASCII kept as it is",
       "C:\\Ñandú\\e.exe",
       {"D:\\ß ü.rom"},
       "\"C:\\Ñandú\\e.exe\" \"D:\\ß ü.rom\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WindowsCommandLine(c.executable, c.arguments), c.expected);
  }
}

}  // namespace
}  // namespace valmora
