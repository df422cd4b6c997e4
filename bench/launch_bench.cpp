// Launching an app: from the call of LaunchApp to the app running, against starting the same
// program directly with posix_spawn. The app is a tiny program that writes one byte into a
// named pipe as soon as it runs; the time ends when that byte arrives. The launcher holds a
// catalog of 10,000 apps, as a collector's would, since starting a process costs more the
// more memory the launcher has.

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/core.h"
#include "core/message_sink.h"
#include "figures.h"
#include "generated_catalog.h"
#include "platform/platform.h"
#include "ready_pipe.h"
#include "scratch_folder.h"

extern char** environ;

namespace valmora::bench {
namespace {

namespace fs = std::filesystem;

class ThrowingSink final : public MessageSink {
 public:
  void ShowMessage(const std::string& text, MessageKind) override {
    throw std::runtime_error("the launch failed: " + text);
  }
};

// Launched apps end at once; their parent left before them, so they come back to this process
// (made their reaper below) and are collected here, outside the timing.
void ReapLaunchedApps() {
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

int Run(const Options& options) {
  const int apps = options.smoke ? 100 : 10'000;
  const int rounds = Rounds(options, 101);
  const fs::path child = VALMORA_LAUNCH_CHILD;
  const ScratchFolder folder("launch");
  std::fprintf(stderr, "launch: writing %s app records...\n", CountText(apps).c_str());
  WriteCatalog(folder.path() / "valmora", apps - 1, 0);
  WriteProgramApp(folder.path() / "valmora/applist/zz-launch-child.ini", "Child", child);
  ReadyPipe pipe(folder.path() / "ready");
  const std::string pipe_path = pipe.path().string();
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);

  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  const std::unique_ptr<Core> core = CoreOn(*platform, folder.path());
  core->LoadApps();
  ThrowingSink sink;
  core->SetMessageSink(sink);

  const auto ours = [&] {
    const Clock::time_point start = Clock::now();
    if (!core->LaunchApp("Child", pipe_path)) {
      throw std::runtime_error("LaunchApp started nothing");
    }
    pipe.Await();
    const double seconds = SecondsSince(start);
    ReapLaunchedApps();
    return seconds;
  };
  char* const arguments[] = {const_cast<char*>(child.c_str()), const_cast<char*>(pipe_path.c_str()),
                             nullptr};
  const auto peer = [&] {
    const Clock::time_point start = Clock::now();
    pid_t app = 0;
    if (::posix_spawn(&app, child.c_str(), nullptr, nullptr, arguments, environ) != 0) {
      throw std::runtime_error("posix_spawn failed");
    }
    pipe.Await();
    const double seconds = SecondsSince(start);
    ::waitpid(app, nullptr, 0);
    return seconds;
  };

  ours();
  peer();
  Pairs pairs;
  for (int round = 0; round < rounds; ++round) {
    TimeInTurn(round, ours, peer, pairs);
  }
  PrintRatioRow("LaunchApp to the app running, " + CountText(apps) + " apps in the catalog",
                "posix_spawn", pairs, 1.5);
  return 0;
}

}  // namespace
}  // namespace valmora::bench

int main(int argc, char** argv) {
  return valmora::bench::Main("launch_bench", valmora::bench::Run, argc, argv);
}
