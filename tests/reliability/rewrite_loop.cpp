// Stands in for the program while it saves: rewrites an app record, a system record, the
// settings file and the remembered choices through the core, round after round, each round
// switching all four between two versions of their content. It writes "+" to standard output
// when it is about to start and "." after each round, so that whoever waits for it can time its
// rounds and kill it in the middle of one.
// Usage: valmora_rewrite_loop PROGRAM_FOLDER ROUNDS (0: until killed)

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "core/core.h"
#include "support/fake_platform.h"
#include "support/recording_sink.h"

namespace {

// Both versions give every key a value, since an empty one leaves the key as it was; version 1
// is long enough to take more than one write and more than one page.
void WriteVersion(valmora::Core& core, const valmora::testing::RecordingSink& sink, bool version) {
  std::string failure;
  const std::string web = "https://example.org/" + std::string(version ? 9000 : 1, 'w');
  const bool written =
      core.RegisterApp("Loop App", "loop", "False", version ? "emu-b" : "emu-a", web,
                       version ? "-fullscreen,%1:s" : "%1:s", version ? "NES,SNES" : "NES",
                       &failure) &&
      failure.empty() &&
      core.RegisterSys("Loop System", version ? ".nes,.unf,.fds" : ".nes", &failure) &&
      failure.empty() &&
      core.RememberPlay("/games/Loop Game.nes", "Loop System", version ? "Loop App" : "Emu");
  core.SetColor(version ? 0x00FF8800 : 0x000000FF);
  if (!written || !core.SaveSettings(&failure)) {
    // The choices' failure is told to the sink rather than returned.
    std::cerr << "cannot write: " << failure << (sink.shown.empty() ? "" : sink.shown.back().text)
              << '\n';
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: valmora_rewrite_loop PROGRAM_FOLDER ROUNDS\n";
    return 2;
  }
  valmora::testing::FakePlatform platform;
  platform.program_file_path = std::string(argv[1]) + "/valmora-launcher";
  const long rounds = std::strtol(argv[2], nullptr, 10);
  auto core = valmora::InitializeCore(platform);
  valmora::testing::RecordingSink sink;
  core->SetMessageSink(sink);
  if (::write(STDOUT_FILENO, "+", 1) != 1) {
    return 1;
  }
  for (long round = 0; rounds == 0 || round < rounds; ++round) {
    WriteVersion(*core, sink, round % 2 == 1);
    if (::write(STDOUT_FILENO, ".", 1) != 1) {
      return 1;
    }
  }
  return 0;
}
