#include "core/relative_path.h"

#include <gtest/gtest.h>

#include <string>

namespace valmora {
namespace {

TEST(StaysInsideFolder, RefusesEveryWayOut) {
  const struct {
    const char* name;
    std::string path;
    bool inside;
  } cases[] = {
      {"plain name", "a.ini", true},
      {"only an extension", ".ini", true},
      {"subfolder", "sub/a.ini", true},
      {"subfolder with backslash", "sub\\a.ini", true},
      {"folder entry", "sub/", true},
      {"climbs back down", "a/../b.ini", true},
      {"current folder parts", "./a/./b.ini", true},
      {"doubled separator", "a//b.ini", true},
      {"dots in a name", "a..b.ini", true},
      {"parent", "../a.ini", false},
      {"parent with backslash", "..\\a.ini", false},
      {"parent alone", "..", false},
      {"climbs too far", "a/../../b.ini", false},
      {"climbs too far with backslashes", "a\\..\\..\\b.ini", false},
      {"climbs too far with mixed separators", "a/..\\../b.ini", false},
      {"climbs out after a current folder part", "./../a.ini", false},
      {"absolute", "/etc/x.ini", false},
      {"absolute with backslash", "\\x.ini", false},
      {"network path", "\\\\server\\share\\x.ini", false},
      {"drive without separator", "C:x.ini", false},
      {"drive with backslash", "c:\\x.ini", false},
      {"drive with slash", "D:/x.ini", false},
      {"empty", "", false},
      {"NUL inside", std::string("a\0b.ini", 7), false},
      {"NUL at the end", std::string("a.ini\0", 6), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StaysInsideFolder(c.path), c.inside);
  }
}

}  // namespace
}  // namespace valmora
