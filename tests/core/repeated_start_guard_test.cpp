#include "core/repeated_start_guard.h"

#include <gtest/gtest.h>

namespace valmora {
namespace {

using namespace std::chrono_literals;

TEST(RepeatedStartGuard, KeepsBackOnlyTheSameStartWithinTheWindow) {
  const RepeatedStartGuard::Clock::time_point start{100s};
  RepeatedStartGuard guard;
  EXPECT_TRUE(guard.Allows("Fami", "/g/a.nes", start));
  guard.Started("Fami", "/g/a.nes", start);
  struct Case {
    const char* name;
    const char* app;
    const char* file;
    RepeatedStartGuard::Clock::duration after;
    bool allowed;
  };
  for (const Case& c :
       {Case{"same start half a second later", "Fami", "/g/a.nes", 500ms, false},
        Case{"same start just inside the window", "Fami", "/g/a.nes", 1999ms, false},
        Case{"same start once the window is over", "Fami", "/g/a.nes", 2s, true},
        Case{"another app for the file", "Nestor", "/g/a.nes", 0s, true},
        Case{"the app for another file", "Fami", "/g/b.nes", 0s, true},
        Case{"the app with no file", "Fami", "", 0s, true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(guard.Allows(c.app, c.file, start + c.after), c.allowed);
  }
}

}  // namespace
}  // namespace valmora
