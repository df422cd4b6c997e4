#include "startup.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>

#include "actions/command_line_parse.h"
#include "core/background_work.h"
#include "core/console_install_progress.h"
#include "core/core.h"
#include "core/data_folder_leftovers.h"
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

SettingsUse SettingsUseFor(const std::vector<std::string>& arguments) {
  using Action = CommandLineRequest::Action;
  const Action action = ParseCommandLine(arguments).action;
  return action == Action::None || action == Action::Play ? SettingsUse::Read : SettingsUse::Skip;
}

void TellStartNotes(const Core& core) {
  ShowLanguageCodes(core);
  if (!core.SettingsReadFailure().empty()) {
    core.ShowMessage(core.Messages().Format(rsajustesporomision, core.SettingsReadFailure()),
                     MessageKind::Failure);
  }
}

CoreStart::CoreStart(Platform& platform, const std::vector<std::string>& arguments)
    : m_starting(StartInBackground([&platform, settings = SettingsUseFor(arguments)] {
        Outcome outcome;
        outcome.core = CreateCoreOnChosenDataFolder(platform);
        bool language_chosen = false;
        try {
          // The language is chosen after the catalog: chosen before it, the start-up with
          // 10,000 apps measured 1.55 times a bare Qt program instead of 1.3 (the start-up
          // benchmark). It still comes before the settings, so that a failure to read them is
          // told in it, as is any failure below.
          outcome.core->LoadCatalog();
          outcome.translation = SelectLanguage(*outcome.core);
          language_chosen = true;
          LoadSettingsAndChoices(*outcome.core, settings);
          // Once the core is there, so that it costs the first window nothing, and for every
          // kind of run, since a run killed while writing may have been any.
          outcome.cleaning = StartInBackground([leftovers = DataFolderLeftovers(*outcome.core)] {
            leftovers.Remove(std::filesystem::file_time_type::clock::now());
          });
        } catch (const std::exception& error) {
          if (!language_chosen) {
            outcome.translation = SelectLanguage(*outcome.core);
          }
          outcome.failure = StartupFailure(outcome.core->Messages(), error);
          outcome.core.reset();
        }
        return outcome;
      })) {}

bool CoreStart::Ready() const {
  return !m_starting.valid() ||
         m_starting.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Core* CoreStart::Wait() {
  if (m_starting.valid()) {
    try {
      Outcome outcome = m_starting.get();
      m_core = std::move(outcome.core);
      m_translation = std::move(outcome.translation);
      m_error = std::move(outcome.failure);
      m_cleaning = std::move(outcome.cleaning);
    } catch (const std::exception& error) {
      // Not even the core object could be made: no translation is there to speak.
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
  Core* core = Wait();
  if (m_cleaning.valid()) {
    m_cleaning.wait();
  }
  if (core != nullptr) {
    FinalizeCore(std::move(m_core));
  }
}

int RunProgram(int argc, char** argv, const ProgramRun& run) {
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  CoreStart starting_core(*platform, platform->Arguments(argc, argv));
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
    TellStartNotes(*core);
    bool succeeded = true;
    if (core->ProcessCommandLine(core->platform().Arguments(argc, argv), succeeded)) {
      return succeeded ? 0 : 1;
    }
  } catch (const std::exception& error) {
    console.ShowMessage(StartupFailure(core->Messages(), error), MessageKind::Failure);
    return 1;
  }
  // In the user's language: the translation was chosen with the core, before any action.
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
  try {
    // Kept with the rest; a start that goes on to the window tells them there instead.
    TellStartNotes(*core);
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
    show(messages, starting_core.Translation());
  }
  return played ? 0 : 1;
}

}  // namespace valmora
