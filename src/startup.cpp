#include "startup.h"

#include <memory>

#include "core/console_install_progress.h"
#include "core/message_sink.h"
#include "core/select_language.h"
#include "core/uvlm.h"
#include "platform/platform.h"
#include "platform/terminal.h"

namespace valmora {

std::string StartupFailure(const std::exception& error) {
  return std::string("Valmora cannot start: ") + error.what();
}

int RunProgram(const ProgramRun& run) {
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  std::unique_ptr<TVLM> vlm;
  std::string startup_error;
  try {
    vlm = InitializeVLM(*platform);
  } catch (const std::exception& error) {
    startup_error = StartupFailure(error);
  }

  const int status = run(*platform, vlm.get(), startup_error);

  if (vlm != nullptr) {
    FinalizeVLM(std::move(vlm));
  }
  return status;
}

int RunInConsole(int argc, char** argv, TVLM* vlm, const std::string& startup_error,
                 const std::string& without_action) {
  WriteStandardStreamsAsBytes();
  ConsoleMessageSink console;
  if (vlm == nullptr) {
    console.ShowMessage(startup_error, MessageKind::Failure);
    return 1;
  }
  try {
    vlm->SetMessageSink(console);
    ConsoleInstallProgress progress;
    vlm->SetInstallProgress(&progress);
    SelectLanguage(*vlm);
    bool succeeded = true;
    if (vlm->ProcessCommandLine(vlm->platform().Arguments(argc, argv), succeeded)) {
      return succeeded ? 0 : 1;
    }
  } catch (const std::exception& error) {
    console.ShowMessage(StartupFailure(error), MessageKind::Failure);
    return 1;
  }
  console.ShowMessage(without_action, MessageKind::Failure);
  return 1;
}

}  // namespace valmora
