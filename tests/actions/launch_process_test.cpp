// Real launches through the system's platform layer, with a small recorder program standing in
// for the app.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/comma_text.h"
#include "core/file_access.h"
#include "platform/platform.h"
#include "support/data_folder.h"
#include "support/scoped_variable.h"
#include "support/started_record.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Le;
using testing::Record;
using testing::ScopedVariable;
using testing::WaitForRecord;
using testing::WriteFile;

// The launcher must be left without a child: nothing to reap later, no zombie now.
bool HasNoChild() {
  errno = 0;
  return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// Puts a copy of the recorder at `path`, folders and all.
void PlaceRecorder(const std::string& path) {
  const fs::path target = PathFromUtf8(path);
  fs::create_directories(target.parent_path());
  fs::copy_file(VALMORA_ARGUMENT_RECORDER, target);
  fs::permissions(target, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

class LaunchProcess : public ::testing::Test {
 protected:
  LaunchProcess() {
    record_path = folder.root.Join("record");
    ::setenv("VALMORA_RECORD", record_path.c_str(), 1);
  }

  DataFolder folder;
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  std::string record_path;
};

TEST_F(LaunchProcess, AppGetsExactArgumentsItsFolderAndNothingElse) {
  const std::string app_folder = "Emu Ñandú 'single' \"double\"";
  const std::string executable = "rec \"q\" ü";
  const std::string working = folder.Data("app/" + app_folder);
  PlaceRecorder(working + "/" + executable);
  const std::string rom_folder = folder.root.Join("Roms ß \"x\"") + "/";
  const std::string rom = rom_folder + "game one «ü».rom";
  WriteFile(rom, "rom");
  const std::vector<std::string> parameters = {
      "-rom", "%1:s", "--folder=%2:s", "%0:s", "%3:s|%4:s", "a \"quoted\" value", "100%%", "ñ"};
  WriteFile(folder.Data("applist/emu.ini"),
            "[VLM]\r\nAppName=Emu ü\r\nAppFolder=" + app_folder + "\r\nAppExecutable=" +
                executable + "\r\nAppParameters=" + WriteCommaText(parameters) + "\r\n");
  // Descriptors a library could leave open across an exec.
  const int leaked_file = ::open(rom.c_str(), O_RDONLY);
  int leaked_pipe[2];
  ASSERT_EQ(::pipe(leaked_pipe), 0);

  auto core = folder.StartOn(*platform);
  EXPECT_TRUE(core->LaunchApp("Emu ü", rom));
  EXPECT_TRUE(HasNoChild());
  for (const int descriptor : {leaked_file, leaked_pipe[0], leaked_pipe[1]}) {
    ::close(descriptor);
  }
  EXPECT_THAT(folder.messages.Texts(), ::testing::IsEmpty());

  Record record = WaitForRecord(record_path);
  EXPECT_THAT(record["arg"],
              ElementsAre(working + "/" + executable, "-rom", rom, "--folder=" + rom_folder,
                          working, rom + "|" + rom_folder, "a \"quoted\" value", "100%", "ñ"));
  EXPECT_THAT(record["cwd"], ElementsAre(working));
  std::vector<int> descriptors;
  for (const std::string& text : record["fd"]) {
    descriptors.push_back(std::stoi(text));
  }
  EXPECT_THAT(descriptors, Each(Le(2)));
  EXPECT_THAT(record["session-leader"], ElementsAre("yes"));
  EXPECT_THAT(record["parent"], ::testing::Not(ElementsAre(std::to_string(::getpid()))));
}

TEST_F(LaunchProcess, AppOutlivesTheLauncher) {
  const std::string program = folder.root.Join("app folder/recorder");
  PlaceRecorder(program);
  // A launcher of its own, which ends as soon as the start returns; the app records only
  // once that launcher is gone.
  const pid_t launcher = ::fork();
  if (launcher == 0) {
    ::setenv("VALMORA_RECORD_AFTER", std::to_string(::getpid()).c_str(), 1);
    StartFailure failure;
    ::_exit(platform->StartProcess(program, folder.root.Join("app folder"), {"alive"}, {}, failure)
                ? 0
                : 1);
  }
  ASSERT_GT(launcher, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  Record record = WaitForRecord(record_path);
  EXPECT_THAT(record["arg"], ElementsAre(program, "alive"));
  EXPECT_THAT(record["outlived"], ElementsAre("yes"));
}

TEST_F(LaunchProcess, BareNameStartsTheProgramTheSearchPathFinds) {
  // Passed over: a relative folder (it holds the program, seen from the launcher's folder), a
  // folder of that name, a file that may not be run.
  PlaceRecorder(folder.root.Join("relative/emu-rec"));
  fs::create_directories(folder.root.path() / "folder" / "emu-rec");
  WriteFile(folder.root.Join("plain/emu-rec"), "#!/bin/sh\n");
  const std::string program = folder.root.Join("bin ü/emu-rec");
  PlaceRecorder(program);
  const ScopedVariable path("PATH", "relative::" + folder.root.Join("folder") + ":" +
                                        folder.root.Join("plain") + ":" +
                                        folder.root.Join("bin ü"));
  WriteFile(folder.Data("applist/emu.ini"),
            "[VLM]\r\nAppName=Emu\r\nAppExecutable=emu-rec\r\nAppParameters=-x,%1:s\r\n");
  const std::string rom = folder.root.Join("game.rom");
  WriteFile(rom, "rom");
  const fs::path launcher_folder = fs::current_path();
  fs::current_path(folder.root.path());
  auto core = folder.StartOn(*platform);
  const bool started = core->LaunchApp("Emu", rom);
  fs::current_path(launcher_folder);
  EXPECT_TRUE(started);
  EXPECT_THAT(folder.messages.Texts(), ::testing::IsEmpty());
  Record record = WaitForRecord(record_path);
  EXPECT_THAT(record["arg"], ElementsAre(program, "-x", rom));
  EXPECT_THAT(record["cwd"], ElementsAre(folder.Data("app")));
}

TEST_F(LaunchProcess, RefusedStartGivesTheSystemsReasonAndPath) {
  const std::string plain = folder.root.Join("plain file");
  WriteFile(plain, "#!/bin/sh\nexit 0\n");
  fs::permissions(PathFromUtf8(plain), fs::perms::owner_read | fs::perms::owner_write);
  const std::string text = folder.root.Join("text file");
  WriteFile(text, "not a program\n");
  fs::permissions(PathFromUtf8(text), fs::perms::owner_all);
  const std::string recorder = folder.root.Join("recorder");
  PlaceRecorder(recorder);
  const std::string here = folder.root.Join("");
  const std::string missing_folder = folder.root.Join("no folder");

  struct Case {
    const char* name;
    std::string executable;
    std::string folder;
    int error;
    bool folder_refused = false;
  };
  const Case cases[] = {
      {"missing program", folder.root.Join("no program"), here, ENOENT},
      {"not executable", plain, here, EACCES},
      {"not a program", text, here, ENOEXEC},
      {"a folder", here, here, EACCES},
      {"missing working folder", recorder, missing_folder, ENOENT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFailure failure;
    EXPECT_FALSE(platform->StartProcess(c.executable, c.folder, {"x"}, {}, failure));
    EXPECT_EQ(failure.system_reason, std::strerror(c.error));
    EXPECT_EQ(failure.folder_refused, c.folder_refused);
    EXPECT_TRUE(HasNoChild());
  }
  EXPECT_FALSE(fs::exists(PathFromUtf8(record_path)));
}

// An app that is a shell script, registered under `name`, given the ROM as its argument.
class WatchedLaunch : public LaunchProcess {
 protected:
  std::unique_ptr<Core> Register(const std::string& name, const std::string& script) {
    const std::string program = folder.Data("app/" + name + "/run");
    WriteFile(program, "#!/bin/sh\n" + script);
    fs::permissions(PathFromUtf8(program), fs::perms::owner_all);
    WriteFile(folder.Data("applist/" + name + ".ini"),
              "[VLM]\r\nAppName=" + name + "\r\nAppFolder=" + name +
                  "\r\nAppExecutable=run\r\nAppParameters=%1:s\r\n");
    WriteFile(rom, "rom");
    return folder.StartOn(*platform);
  }

  static constexpr std::chrono::seconds kLongerThanTheWindow{8};
  std::string rom = folder.root.Join("game.rom");
};

TEST_F(WatchedLaunch, AppThatFailsAtOnceIsReportedWithItsLastLines) {
  const auto core = Register("Broken",
                             "echo \"reading $1\"\necho 'Unrecognized file format.' >&2\n"
                             "exit 3\n");
  ASSERT_TRUE(core->LaunchApp("Broken", rom));
  const auto shown = folder.messages.WaitFromOtherThreads(1, kLongerThanTheWindow);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "La aplicación \"Broken\" terminó con un error al poco de empezar.\r\ncódigo de salida "
            "3:\r\n\r\nreading " +
                rom +
                "\nUnrecognized file format.\r\n\r\nLa salida completa de la aplicación está en "
                "\"" +
                folder.Data("logs/Broken.log") + "\".");
  EXPECT_EQ(shown[0].kind, MessageKind::Failure);
  ASSERT_EQ(shown[0].buttons.size(), 1u);
  EXPECT_EQ(shown[0].buttons[0].text, "Abrir el registro");
  EXPECT_EQ(folder.AppLog("Broken", "Unrecognized file format."),
            "reading " + rom + "\nUnrecognized file format.\n");
  EXPECT_TRUE(HasNoChild());
}

TEST_F(WatchedLaunch, OnlyAFailureSoonAfterTheStartIsReported) {
  struct Case {
    const char* name;
    const char* script;
    const char* status;  // Empty: no message.
  };
  const Case cases[] = {
      {"Fine", "echo fine\nexit 0\n", ""},
      {"Crash", "echo crash\nkill -SEGV $$\n", "terminada por la señal 11 (SIGSEGV)"},
      {"Later", "echo later\nsleep 6\nexit 1\n", ""},
  };
  std::vector<std::unique_ptr<Core>> cores;
  for (const Case& c : cases) {
    cores.push_back(Register(c.name, c.script));
    ASSERT_TRUE(cores.back()->LaunchApp(c.name, rom)) << c.name;
  }
  const auto shown = folder.messages.WaitFromOtherThreads(3, kLongerThanTheWindow);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(
      shown[0].text,
      "La aplicación \"Crash\" terminó con un error al poco de empezar.\r\nterminada por la señal "
      "11 (SIGSEGV):\r\n\r\ncrash\r\n\r\nLa salida completa de la aplicación está en \"" +
          folder.Data("logs/Crash.log") + "\".");
  EXPECT_EQ(folder.AppLog("Later", "later"), "later\n");
}

TEST_F(WatchedLaunch, LogIsReplacedAtEachStartAndStaysBoundedWhileTheAppRuns) {
  // Numbered lines, 1.3 MiB in all, then a pause to look at the log while the app runs.
  const auto core =
      Register("Chatty",
               "i=0\nwhile [ $i -lt 100000 ]; do echo \"line $i of the output\"; i=$((i+1)); done\n"
               "echo paused\nsleep 1\necho last\nexit 1\n");
  const std::string log = folder.Data("logs/Chatty.log");
  WriteFile(log, "an earlier run\n");
  ASSERT_TRUE(core->LaunchApp("Chatty", rom));
  folder.AppLog("Chatty", "paused");
  EXPECT_LE(fs::file_size(PathFromUtf8(log)), 256u * 1024);

  const auto shown = folder.messages.WaitFromOtherThreads(1, kLongerThanTheWindow);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0].text, ::testing::HasSubstr("line 99999 of the output\npaused\nlast\r\n"));
  const std::string kept = folder.AppLog("Chatty", "last");
  EXPECT_LE(kept.size(), 256u * 1024);
  EXPECT_GE(kept.size(), 128u * 1024);
  EXPECT_THAT(kept, ::testing::Not(::testing::HasSubstr("an earlier run")));
  EXPECT_THAT(kept, ::testing::EndsWith("line 99999 of the output\npaused\nlast\n"));
}

TEST_F(WatchedLaunch, OutputGoesOnIntoTheLogAfterTheLauncherIsGone) {
  const std::string program = folder.Data("app/Lasting/run");
  WriteFile(program,
            "#!/bin/sh\necho started\nwhile kill -0 \"$1\" 2>/dev/null; do sleep 0.05; done\n"
            "echo still writing\n");
  fs::permissions(PathFromUtf8(program), fs::perms::owner_all);
  const std::string log = folder.Data("logs/Lasting.log");
  fs::create_directories(PathFromUtf8(folder.Data("logs")));
  const pid_t launcher = ::fork();
  if (launcher == 0) {
    StartFailure failure;
    ::_exit(platform->StartProcess(program, folder.Data("app/Lasting"),
                                   {std::to_string(::getpid())}, {log, nullptr}, failure)
                ? 0
                : 1);
  }
  ASSERT_GT(launcher, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(folder.AppLog("Lasting", "still writing"), "started\nstill writing\n");
}

TEST_F(LaunchProcess, UnknownAppIsARefusedStart) {
  auto core = folder.StartOn(*platform);
  EXPECT_FALSE(core->LaunchApp("Nobody", ""));
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].text,
            std::string("No se puede iniciar \"\": ") + std::strerror(ENOENT));
  EXPECT_EQ(folder.messages.shown[0].kind, MessageKind::Failure);
}

}  // namespace
}  // namespace valmora
