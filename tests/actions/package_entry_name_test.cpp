#include "actions/package_entry_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace valmora {
namespace {

TEST(PackageEntryName, SplitsAtBothSeparatorsAndRefusesNamesThatLeaveTheFolder) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> parts;  // empty: refused
    bool folder = false;
  };
  const Case cases[] = {
      {"plain path", "app/emu/emu.exe", {"app", "emu", "emu.exe"}},
      {"made on Windows", "app\\emu\\emu.exe", {"app", "emu", "emu.exe"}},
      {"dot and empty parts dropped", "./app//emu/./x.ini", {"app", "emu", "x.ini"}},
      {"folder", "applist/", {"applist"}, true},
      {"folder made on Windows", "app\\emu\\", {"app", "emu"}, true},
      {"dots inside names", "a/..b/c../...", {"a", "..b", "c..", "..."}},
      {"colon after the start", "ab:c", {"ab:c"}},
      {"digit before a colon", "1:x", {"1:x"}},
      {"non-ASCII", "app/émulateur ñ/ゲーム.exe", {"app", "émulateur ñ", "ゲーム.exe"}},
      {"empty", "", {}},
      {"absolute", "/etc/passwd", {}},
      {"absolute with backslash", "\\Windows\\evil.dll", {}},
      {"drive", "C:evil.txt", {}},
      {"drive with separator", "c:/evil.txt", {}},
      {"dot-dot first", "../evil.txt", {}},
      {"dot-dot that stays inside", "app/../applist/x.ini", {}},
      {"dot-dot with backslashes", "app\\..\\..\\evil.txt", {}},
      {"dot-dot alone", "..", {}},
      {"NUL", std::string("te\0st", 5), {}},
      {"invalid UTF-8", "app/\xff\xfe.txt", {}},
      {"nothing but dots", "./.", {}},
      {"nothing but a dot and a separator", ".\\", {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    PackageEntryPath path;
    std::string reason;
    const bool accepted = SplitPackageEntryName(test.input, path, reason);
    EXPECT_EQ(accepted, !test.parts.empty()) << reason;
    if (accepted) {
      EXPECT_EQ(path.parts, test.parts);
      EXPECT_EQ(path.ends_in_separator, test.folder);
    } else {
      EXPECT_FALSE(reason.empty());
    }
  }
}

}  // namespace
}  // namespace valmora
