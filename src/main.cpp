// Valmora's start-up sequence: the core with its messages' translation, its catalog read while
// the toolkit starts, then the toolkit's own translation and the windows, and the settings
// saved, when the user changed one, only after every window is gone.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/message_sink.h"
#include "core/program_version.h"
#include "core/select_language.h"
#include "core/shown_text.h"
#include "platform/platform.h"
#include "startup.h"
#include "windows/after_first_paint.h"
#include "windows/application.h"
#include "windows/dialogs.h"
#include "windows/later_starts.h"
#include "windows/main_window.h"
#include "windows/qt_install_progress.h"
#include "windows/qt_message_sink.h"
#include "windows/toolkit_translation.h"

namespace {

using namespace valmora;

std::string ApplicationTitle() {
  std::string title(kProgramNameAndVersion);
  title += " (64-bit)";
  return title;
}

// The toolkit gets the program's name alone. Its own options (-style, -platform, -session,
// -reverse and more) would otherwise be taken out of the values of a command-line action.
struct ToolkitArguments {
  ToolkitArguments(int program_argc, char** program_argv)
      : argv{program_argc > 0 ? program_argv[0] : fallback_name, nullptr} {}

  char fallback_name[8] = "valmora";
  char* argv[2];
  int argc = 1;
};

// The toolkit lives only inside this function, so that it and the windows are destroyed
// before the core saves the settings. It starts while the core reads its catalog, and nothing
// of the core is used before that is done. Message boxes need the toolkit, so it is started
// before what the start has to tell, which may show one.
int RunWindows(int argc, char** argv, CoreStart& starting_core) {
  QtDialogs dialogs;
  QtMessageSink messages(dialogs);
  ToolkitArguments toolkit(argc, argv);
  Application application(toolkit.argc, toolkit.argv, messages);
  // A large catalog takes longer to read than the toolkit takes to start: the main window's
  // controls are made meanwhile, which also loads what they need of the toolkit. They stay
  // hidden, and empty, until the catalog is there.
  std::optional<MainWindow> main_window;
  if (!starting_core.Ready()) {
    main_window.emplace(dialogs);
  }
  Core* core = starting_core.WaitReporting(messages);
  if (core == nullptr) {
    return 1;
  }
  QtInstallProgress progress(core->Messages());
  core->SetInstallProgress(&progress);
  // Apps started from the window report their early end from another thread, whose message
  // must not reach this sink once it is gone; the core lives on after this function.
  const struct SinkDetach {
    Core& core;
    ~SinkDetach() { core.DetachMessageSink(); }
  } sink_detach{*core};
  try {
    LoadToolkitTranslation(starting_core.Translation(), application);
    Application::setApplicationDisplayName(QString::fromStdString(ApplicationTitle()));
    TellStartNotes(*core);
    const std::vector<std::string> arguments = core->platform().Arguments(argc, argv);
    bool succeeded = true;
    // An action ends the program before any window is started or shown: a window's own message
    // (a missing header picture) would otherwise wait, unseen, for an answer that never comes.
    if (core->ProcessCommandLine(arguments, succeeded)) {
      return succeeded ? 0 : 1;
    }
    // A window already open on this data folder takes the file, and this start ends unseen.
    const QString file = QString::fromStdString(WindowFile(arguments));
    if (!file.isEmpty() && HandFileToRunningWindow(core->GetDataFolderPath(), file)) {
      return 0;
    }
    if (main_window) {
      main_window->Start(*core, file);
    } else {
      main_window.emplace(*core, dialogs, file);
    }
    // The editors open only from the main window's buttons, so they are made once its first
    // picture is on the screen; creating a window has no effect the user could see the order of.
    AfterFirstPaint(*main_window, [&] { main_window->MakeEditors(); });
    // From then on, later starts hand their files to this window.
    AfterFirstPaint(*main_window, [&] {
      ListenForLaterStarts(
          core->GetDataFolderPath(),
          [&](const QString& handed) { main_window->TakeFileFromLaterStart(handed); },
          &*main_window);
    });
    // Told within the shown window rather than in a box before it: a search for emulators at
    // a first start, or a data folder that cannot be written.
    AfterFirstPaint(*main_window, [&] { main_window->ShowStartNotices(); });
    main_window->show();
    return Application::exec();
  } catch (const std::exception& error) {
    messages.ShowMessage(StartupFailure(core->Messages(), error), MessageKind::Failure);
    return 1;
  }
}

// What playing a file at once had to say: in message boxes where there is a display, since a
// start from the desktop has no terminal, and as lines of text otherwise.
void ShowAfterPlaying(int argc, char** argv, const Platform& platform,
                      const std::vector<KeptMessages::Message>& kept,
                      const ChosenTranslation& translation) {
  std::string unreachable;
  if (!platform.HasDisplay(unreachable)) {
    ConsoleMessageSink console;
    for (const KeptMessages::Message& message : kept) {
      console.ShowMessage(message.text, message.kind);
    }
    return;
  }
  QtDialogs dialogs;
  QtMessageSink messages(dialogs);
  ToolkitArguments toolkit(argc, argv);
  Application application(toolkit.argc, toolkit.argv, messages);
  LoadToolkitTranslation(translation, application);
  Application::setApplicationDisplayName(QString::fromStdString(ApplicationTitle()));
  for (const KeptMessages::Message& message : kept) {
    messages.ShowMessage(message.text, message.kind);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display only a command-line action can run; its messages become lines of text.
  return RunProgram(argc, argv, [&](Platform& platform, CoreStart& starting_core) {
    if (const std::optional<int> status =
            PlayAtOnce(argc, argv, platform, starting_core,
                       [&](const std::vector<KeptMessages::Message>& kept,
                           const ChosenTranslation& translation) {
                         ShowAfterPlaying(argc, argv, platform, kept, translation);
                       })) {
      return *status;
    }
    std::string unreachable;
    if (platform.HasDisplay(unreachable)) {
      return RunWindows(argc, argv, starting_core);
    }
    return RunInConsole(argc, argv, starting_core,
                        unreachable.empty() ? rssinpantalla : rspantallainaccesible,
                        Quoted(unreachable));
  });
}
