// A later start of the program with a file while a window is open on the same data folder: the
// real program file makes the later starts, and the open window is either the main window in
// this process or a real program of its own.

#include "windows/file_handoff.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/data_folder.h"
#include "support/running_child.h"
#include "support/scoped_variable.h"
#include "windows/fake_dialogs.h"
#include "windows/main_window.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using testing::DataFolder;
using testing::RunningChild;
using testing::ScopedVariable;
using testing::TempFolder;
using testing::WriteFile;

// The program draws its windows off screen, whatever display the test has.
std::vector<std::string> OffScreen() {
  return testing::Environment({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                              {"QT_QPA_PLATFORM=offscreen"});
}

// Runs the program to its end. One that opens a window instead would wait for its user for
// ever: it is ended after twenty seconds, and its status is then timeout's 124.
ChildOutcome RunToTheEnd(const fs::path& program, const std::vector<std::string>& arguments,
                         const fs::path& working_folder) {
  std::vector<std::string> timed = {"20", program.string()};
  timed.insert(timed.end(), arguments.begin(), arguments.end());
  return testing::RunChild("timeout", timed, working_folder, OffScreen());
}

// What `work` returns, while this process's event loop goes on meanwhile, so that a window of
// this process can answer the work.
template <typename Result>
Result WithEventsRunning(std::function<Result()> work) {
  std::future<Result> result = std::async(std::launch::async, std::move(work));
  while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
    QCoreApplication::processEvents();
  }
  return result.get();
}

// Whether a window comes to listen at `name` within twenty seconds: a program's window listens
// once it has drawn its first picture.
bool WindowListensSoon(const QString& name) {
  return QTest::qWaitFor(
      [&] {
        QLocalSocket probe;
        probe.connectToServer(name);
        return probe.waitForConnected(100);
      },
      20000);
}

// The real program copied into a folder of its own with its data folder beside it, which has
// what a window needs to open without a question: the header picture, and the search for
// emulators of the first start done.
class ProgramFolder {
 public:
  ProgramFolder() {
    fs::copy_file(VALMORA_PROGRAM, program);
    // The hand-over stands in a module beside the program.
    fs::copy_file(VALMORA_HANDOFF_MODULE_FILE,
                  program.parent_path() / fs::path(VALMORA_HANDOFF_MODULE_FILE).filename());
    WriteFile(folder.Data("sys/valmora.ini"), "[VLM]\r\nFindAppsDone=True\r\n");
    fs::create_directories(folder.Data("sys/skins/VLM"));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    EXPECT_TRUE(picture.save(QString::fromStdString(folder.Data("sys/skins/VLM/header.png"))));
  }

  DataFolder folder;
  const fs::path program = folder.platform.program_file_path;
  const QString handoff_name = FileHandoffName(folder.Data(""));
};

// The sockets, which on Linux are files in the temporary folder, go into a folder of the test's
// own: a program killed as a crash would kill it leaves its socket behind.
class FileHandoff : public ::testing::Test {
 protected:
  const TempFolder sockets;
  const ScopedVariable temporary_folder{"TMPDIR", sockets.Text()};
};

TEST_F(FileHandoff, ALaterStartHandsItsFileToTheOpenWindowAndEnds) {
  ProgramFolder program;
  WriteFile(program.folder.Data("syslist/NES.ini"),
            "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
  testing::FakeDialogs dialogs;
  MainWindow window(program.folder.Start(), dialogs, {});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  FileHandoffServer later_starts(program.handoff_name,
                                 [&](const QString& file) { window.TakeFileFromLaterStart(file); });
  ASSERT_TRUE(later_starts.Listen());
  const auto* file_box = window.findChild<QLineEdit*>("fileEdit");

  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string chosen;
  };
  const TempFolder& root = program.folder.root;
  const Case cases[] = {
      {"a file named from the starting folder", {"games/first.nes"}, root.Join("games/first.nes")},
      {"-Play, whose choice is the window's", {"-Play", "second.nes"}, root.Join("second.nes")},
  };
  // The user has gone on to another window and put this one away.
  QWidget another;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    another.show();
    another.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&another));
    window.showMinimized();
    const ChildOutcome later = WithEventsRunning<ChildOutcome>(
        [&] { return RunToTheEnd(program.program, c.arguments, root.path()); });
    EXPECT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(later.out, "");
    QTRY_COMPARE(file_box->text(), QString::fromStdString(c.chosen));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isActiveWindow());
  }
}

TEST_F(FileHandoff, ASecondWindowOnTheSameDataFolderLeavesTheFirstItsFiles) {
  const TempFolder folder;
  const QString name = FileHandoffName(folder.Text());
  QStringList first_files;
  QStringList second_files;
  FileHandoffServer first(name, [&](const QString& file) { first_files.append(file); });
  FileHandoffServer second(name, [&](const QString& file) { second_files.append(file); });
  ASSERT_TRUE(first.Listen());
  EXPECT_FALSE(second.Listen());

  const QString file = QString::fromStdString(folder.Join("Äpfel und Birnen.nes"));
  EXPECT_TRUE(WithEventsRunning<bool>([&] { return HandFileToOpenWindow(name, file); }));
  QTRY_COMPARE(first_files, QStringList{file});
  EXPECT_TRUE(second_files.isEmpty());
}

TEST_F(FileHandoff, EachDataFolderHasANameOfItsOwn) {
  TempFolder top;
  fs::create_directories(top.path() / "one/valmora");
  fs::create_directories(top.path() / "two/valmora");
  fs::create_directory_symlink(top.path() / "one/valmora", top.path() / "link");
  const QString one = FileHandoffName(top.Join("one/valmora/"));
  EXPECT_EQ(FileHandoffName(top.Join("link/")), one) << "the same folder through a link";
  EXPECT_TRUE(QRegularExpression("^valmora-[0-9a-f]{16}$").match(one).hasMatch())
      << qPrintable(one);

  EXPECT_NE(FileHandoffName(top.Join("two/valmora/")), one);
}

// Whole programs: the window of the first listens once it is drawn, a later start in the same
// folder ends at once, one in another folder opens a window of its own, and a window killed as
// a crash would kill it leaves a socket that the next window takes over.
TEST_F(FileHandoff, OneWindowPerDataFolderAndACrashedWindowsSocketIsTakenOver) {
  ProgramFolder here;
  ProgramFolder other;
  const TempFolder elsewhere;
  const std::vector<std::string> game = {"game.nes"};

  RunningChild first(here.program.string(), {}, elsewhere.path(), OffScreen());
  ASSERT_TRUE(WindowListensSoon(here.handoff_name));
  ChildOutcome later = RunToTheEnd(here.program, game, elsewhere.path());
  EXPECT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(later.out, "");

  RunningChild other_window(other.program.string(), game, elsewhere.path(), OffScreen());
  EXPECT_TRUE(WindowListensSoon(other.handoff_name));

  ASSERT_TRUE(first.Kill());
  EXPECT_TRUE(fs::is_socket(sockets.path() / here.handoff_name.toStdString()))
      << "the crash leaves the socket behind";
  EXPECT_FALSE(HandFileToOpenWindow(here.handoff_name, "/games/game.nes"));

  RunningChild next(here.program.string(), {}, elsewhere.path(), OffScreen());
  ASSERT_TRUE(WindowListensSoon(here.handoff_name));
  later = RunToTheEnd(here.program, game, elsewhere.path());
  EXPECT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(later.out, "");
}

}  // namespace
}  // namespace valmora
