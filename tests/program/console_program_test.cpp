// The program without windows: any start that is not a command-line action is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/command_line_fixture.h"
#include "support/test_package.h"

namespace valmora {
namespace {

using testing::ChildOutcome;
using testing::CommandLine;
using ::testing::HasSubstr;
using testing::WritePackage;

constexpr char kWithoutWindows[] =
    "Este Valmora no tiene ventanas: solo ejecuta las acciones de la línea de órdenes. \"-?\" las "
    "enumera.\n";

TEST_F(CommandLine, AnythingElseIsRefusedForWantOfWindows) {
  const std::string package = elsewhere.Join("Emu.VALMORA");
  WritePackage(package, {{"applist/Emu.ini", "[VLM]\r\nAppName=Emu\r\n"}});
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"game.rom"}, {package}, {"-registerapp"}}) {
    SCOPED_TRACE(arguments.empty() ? "no argument" : arguments[0]);
    const ChildOutcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, kWithoutWindows);
  }
  EXPECT_TRUE(std::filesystem::is_empty(Data("applist")));
}

// Two apps and neither of them the system's: the choice is the window's to show.
TEST_F(CommandLine, PlayWithoutACertainChoiceIsRefusedForWantOfWindows) {
  AddGameWithTwoApps();
  const ChildOutcome outcome = Run({"-Play", "game.nes"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, kWithoutWindows);
  EXPECT_FALSE(std::filesystem::exists(Received("Emu A")));
  EXPECT_FALSE(std::filesystem::exists(Received("Emu B")));
}

}  // namespace
}  // namespace valmora
