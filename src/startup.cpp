#include "startup.h"

#include <future>
#include <memory>

#include "core/background_work.h"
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

CoreStart::CoreStart(Platform& platform)
    : m_starting(StartInBackground([&platform] { return InitializeVLM(platform); })) {}

TVLM* CoreStart::Wait() {
  if (m_starting.valid()) {
    try {
      m_vlm = m_starting.get();
    } catch (const std::exception& error) {
      m_error = StartupFailure(error);
    }
  }
  return m_vlm.get();
}

TVLM* CoreStart::WaitReporting(MessageSink& messages, InstallProgress& progress) {
  TVLM* vlm = Wait();
  if (vlm == nullptr) {
    messages.ShowMessage(m_error, MessageKind::Failure);
    return nullptr;
  }
  vlm->SetMessageSink(messages);
  vlm->SetInstallProgress(&progress);
  return vlm;
}

void CoreStart::Finish() {
  if (Wait() != nullptr) {
    FinalizeVLM(std::move(m_vlm));
  }
}

int RunProgram(const ProgramRun& run) {
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  CoreStart core(*platform);
  const int status = run(*platform, core);
  core.Finish();
  return status;
}

int RunInConsole(int argc, char** argv, CoreStart& core, const std::string& without_action) {
  WriteStandardStreamsAsBytes();
  ConsoleMessageSink console;
  ConsoleInstallProgress progress;
  TVLM* vlm = core.WaitReporting(console, progress);
  if (vlm == nullptr) {
    return 1;
  }
  try {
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
