// Playing a file from the command line: from starting `valmora-launcher -Play FILE` to the
// emulator running, for a file whose app is settled, against a program linked with the same
// libraries that only starts the same emulator with the same file (bench/play_floor.cpp). The
// emulator is the launch benchmark's app, which writes into the named pipe it is given as soon
// as it runs; FILE is that pipe. The program is a copy laid out as a user unpacks it, with the
// starter catalog, 40 apps and 200 remembered files, FILE among them with its system and app.
// Both get a display of their own (Xvfb), as a start from a desktop does.

#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/core.h"
#include "core/remembered_choices.h"
#include "figures.h"
#include "generated_catalog.h"
#include "platform/platform.h"
#include "program_folder.h"
#include "ready_pipe.h"
#include "scratch_folder.h"
#include "x_server.h"

namespace valmora::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kApps = 40;
constexpr const char* kSystem = "Nintendo Entertainment System";
constexpr const char* kEmulator = "Child";

// The remembered files: the most the program keeps, FILE the one played last. The others were
// played with the generated apps, each of which serves the system of its own number.
void WriteChoices(const Core& core, const std::vector<std::string>& systems,
                  const std::string& file) {
  const int64_t first_played = 1'760'000'000;
  RememberedChoices choices;
  for (size_t i = 0; i + 1 < RememberedChoices::kMostFiles; ++i) {
    const size_t app = i % (kApps - 1);
    choices.RecordPlay("/home/player/Games/" + systems[app] + "/Game " + std::to_string(i),
                       systems[app], "Emulator " + std::to_string(app),
                       first_played + static_cast<int64_t>(i) * 3600);
  }
  choices.RecordPlay(file, kSystem, kEmulator, first_played + 1'000'000);
  std::ofstream out(core.GetChoicesFilePath(), std::ios::binary);
  out << choices.ToText();
  if (!out) {
    throw std::runtime_error("cannot write " + core.GetChoicesFilePath());
  }
}

bool Succeeded(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// From starting `command` to the emulator's byte. The command must end with status 0, and one
// that fails before the emulator runs ends the benchmark rather than leave it waiting.
double TimeToEmulator(const std::vector<std::string>& command,
                      const std::vector<std::string>& environment, ReadyPipe& pipe) {
  const Clock::time_point start = Clock::now();
  const pid_t starter = Spawn(command, environment);
  bool ended = false;
  int status = 0;
  while (!pipe.AwaitFor(100ms)) {
    ended = ended || ::waitpid(starter, &status, WNOHANG) == starter;
    if ((ended && !Succeeded(status)) || SecondsSince(start) > 60) {
      throw std::runtime_error(command[0] + " did not start the emulator");
    }
  }
  const double seconds = SecondsSince(start);
  if (!ended) {
    ::waitpid(starter, &status, 0);
  }
  if (!Succeeded(status)) {
    throw std::runtime_error(command[0] + " failed after the emulator started");
  }
  return seconds;
}

int Run(const Options& options) {
  const int rounds = Rounds(options, 51);
  const ScratchFolder folder("play");
  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  const fs::path program = CopyProgram(VALMORA_PROGRAM, folder.path());
  const std::vector<std::string> systems =
      WriteStarterCatalog(folder.path(), VALMORA_STARTER_CATALOG, kApps - 1, *platform);
  WriteProgramApp(folder.path() / "valmora/applist/Child.ini", kEmulator, VALMORA_LAUNCH_CHILD,
                  kSystem);
  fs::create_directories(folder.path() / "roms");
  ReadyPipe pipe(folder.path() / "roms/Game.nes");
  const std::string file = pipe.path().string();
  WriteChoices(*CoreOn(*platform, folder.path()), systems, file);

  // Both start as from a desktop, with a display that answers: a settled play that made the
  // toolkit's application object or connected to the display would pay for it here.
  const XServer server;
  std::vector<std::string> environment =
      EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  environment.push_back("DISPLAY=" + server.display());
  const std::vector<std::string> ours = {program.string(), "-Play", file};
  const std::vector<std::string> floor = {VALMORA_PLAY_FLOOR, VALMORA_LAUNCH_CHILD, file};
  const auto time_ours = [&] { return TimeToEmulator(ours, environment, pipe); };
  const auto time_floor = [&] { return TimeToEmulator(floor, environment, pipe); };

  // One untimed start of each brings the programs and libraries into the cache.
  time_ours();
  time_floor();
  Pairs pairs;
  for (int round = 0; round < rounds; ++round) {
    TimeInTurn(round, time_ours, time_floor, pairs);
  }
  PrintRatioRow("file to emulator, -Play with the choice settled", "program only starting it",
                pairs, 1.3);
  return 0;
}

}  // namespace
}  // namespace valmora::bench

int main(int argc, char** argv) {
  return valmora::bench::Main("play_bench", valmora::bench::Run, argc, argv);
}
