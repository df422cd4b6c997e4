#include "startup.h"

#include <chrono>
#include <future>
#include <memory>

#include "actions/command_line_parse.h"
#include "core/background_work.h"
#include "core/console_install_progress.h"
#include "core/core.h"
#include "core/error_text.h"
#include "core/file_access.h"
#include "core/message_sink.h"
#include "core/select_language.h"
#include "platform/platform.h"
#include "platform/terminal.h"

namespace valmora {

std::string WindowFile(const std::vector<std::string>& arguments) {
  const CommandLineRequest request = ParseCommandLine(arguments);
  if (request.action == CommandLineRequest::Action::Play) {
    return AbsoluteFilePath(request.values.front());
  }
  return arguments.empty() ? std::string() : AbsoluteFilePath(arguments.front());
}

std::string StartupFailure(const MessageTable& messages, const std::exception& error) {
  return messages.Format(rsnopuedeiniciar, ErrorText(messages, error));
}

CoreStart::CoreStart(Platform& platform)
    : m_starting(StartInBackground([&platform] { return InitializeCore(platform); })) {}

bool CoreStart::Ready() const {
  return !m_starting.valid() ||
         m_starting.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Core* CoreStart::Wait() {
  if (m_starting.valid()) {
    try {
      m_core = m_starting.get();
    } catch (const std::exception& error) {
      // Without a core there are no settings to choose a translation by, so the default texts
      // speak.
      m_error = StartupFailure(MessageTable(), error);
    }
  }
  return m_core.get();
}

Core* CoreStart::WaitReporting(MessageSink& messages) {
  Core* core = Wait();
  if (core == nullptr) {
    messages.ShowMessage(m_error, MessageKind::Failure);
    return nullptr;
  }
  core->SetMessageSink(messages);
  return core;
}

void CoreStart::Finish() {
  if (Wait() != nullptr) {
    FinalizeCore(std::move(m_core));
  }
}

int RunProgram(const ProgramRun& run) {
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  CoreStart starting_core(*platform);
  const int status = run(*platform, starting_core);
  starting_core.Finish();
  return status;
}

int RunInConsole(int argc, char** argv, CoreStart& starting_core, MessageId without_action,
                 std::string_view argument) {
  WriteStandardStreamsAsBytes();
  ConsoleMessageSink console;
  Core* core = starting_core.WaitReporting(console);
  if (core == nullptr) {
    return 1;
  }
  ConsoleInstallProgress progress(core->Messages());
  core->SetInstallProgress(&progress);
  try {
    SelectLanguage(*core);
    bool succeeded = true;
    if (core->ProcessCommandLine(core->platform().Arguments(argc, argv), succeeded)) {
      return succeeded ? 0 : 1;
    }
  } catch (const std::exception& error) {
    console.ShowMessage(StartupFailure(core->Messages(), error), MessageKind::Failure);
    return 1;
  }
  // In the user's language: the translation was chosen above, before any action.
  console.ShowMessage(core->Messages().Format(without_action, argument), MessageKind::Failure);
  return 1;
}

std::optional<int> PlayAtOnce(int argc, char** argv, Platform& platform, CoreStart& starting_core,
                              const ShowKeptMessages& show) {
  const std::vector<std::string> arguments = platform.Arguments(argc, argv);
  if (ParseCommandLine(arguments).action != CommandLineRequest::Action::Play) {
    return std::nullopt;
  }
  KeptMessages kept;
  // A core that could not start is told by the usual start, which meets the same failure.
  Core* core = starting_core.WaitReporting(kept);
  if (core == nullptr) {
    return std::nullopt;
  }
  bool played = false;
  bool handled = false;
  ChosenTranslation translation;
  try {
    translation = SelectLanguage(*core);
    handled = core->ProcessCommandLine(arguments, played);
  } catch (const std::exception& error) {
    kept.ShowMessage(StartupFailure(core->Messages(), error), MessageKind::Failure);
    handled = true;
  }
  // Nothing more is said here once this function is over: a later message goes nowhere, and
  // the usual start gives the core a sink of its own.
  core->DetachMessageSink();
  if (!handled) {
    return std::nullopt;
  }
  const std::vector<KeptMessages::Message> messages = kept.Take();
  if (!messages.empty()) {
    show(messages, translation);
  }
  return played ? 0 : 1;
}

}  // namespace valmora
