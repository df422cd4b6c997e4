#pragma once

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/core.h"
#include "core/message_sink.h"
#include "core/messages.h"
#include "core/select_language.h"

namespace valmora {

class MessageSink;
class Platform;

// The core starting (its translation chosen, its settings and catalog read) on a thread of
// its own, so that the program can start its toolkit meanwhile; nothing else uses the core
// until it is waited for.
class CoreStart {
 public:
  // For a run with `arguments` (those after the program itself), which decide whether the
  // settings are read.
  CoreStart(Platform& platform, const std::vector<std::string>& arguments);
  CoreStart(const CoreStart&) = delete;
  CoreStart& operator=(const CoreStart&) = delete;

  // Whether waiting for the core would return at once.
  bool Ready() const;

  // The started core, once it is ready, reporting to the user through `messages`; when
  // start-up failed, the reason is shown through `messages` in the user's language and the
  // result is null.
  Core* WaitReporting(MessageSink& messages);

  // The language the messages are in, once WaitReporting has returned.
  const ChosenTranslation& Translation() const { return m_translation; }

  // Ends the core when it started: the leftovers of earlier runs are gone, the settings are
  // saved if the user changed one, and the core is gone.
  void Finish();

 private:
  struct Outcome {
    std::unique_ptr<Core> core;
    ChosenTranslation translation;
    // Why the core could not start, in the user's language; empty when it started.
    std::string failure;
    // The leftovers of earlier runs going, off the way to the first window.
    std::future<void> cleaning;
  };

  // The started core once it is ready; null when start-up failed, and m_error says why.
  Core* Wait();

  std::future<Outcome> m_starting;
  std::unique_ptr<Core> m_core;
  ChosenTranslation m_translation;
  std::string m_error;
  std::future<void> m_cleaning;
};

// What a program does while and after the core starts. Returns the exit status.
using ProgramRun = std::function<int(Platform& platform, CoreStart& starting_core)>;

// The start-up sequence every Valmora program shares: the system's platform, the core on it
// for the program's arguments, the program's own run, and the settings saved once that run is
// over if the user changed one.
int RunProgram(int argc, char** argv, const ProgramRun& run);

// Only a start that may show the window or start an app uses the settings (the colour, the
// reports of Debug); every other action runs without reading them, so that a settings file
// that cannot be read neither stops nor troubles it.
SettingsUse SettingsUseFor(const std::vector<std::string>& arguments);

// What the start has to say once the core reports to the user, before anything else: the
// language codes when Debug is on, and a settings file that could not be read, once.
void TellStartNotes(const Core& core);

// The file that the window opens with, as a full path, for arguments that name no action the
// command line runs by itself: the first argument, or the file of a "-Play" whose choice is
// the window's to make. Empty when there is none.
std::string WindowFile(const std::vector<std::string>& arguments);

// Why the program cannot go on, in the words of `messages`.
std::string StartupFailure(const MessageTable& messages, const std::exception& error);

// Runs the command-line action that the arguments name, its messages as lines of text, and
// returns its exit status. Without an action it prints the message `without_action`, with
// `argument` in its place, as a failure and returns 1.
int RunInConsole(int argc, char** argv, CoreStart& starting_core, MessageId without_action,
                 std::string_view argument = {});

// Where a program shows what an action had to say once it is over, in the language of
// `translation`.
using ShowKeptMessages = std::function<void(const std::vector<KeptMessages::Message>& messages,
                                            const ChosenTranslation& translation)>;

// "-Play FILE" with a choice that is certain: plays the file and returns the exit status,
// handing whatever was said (a failure to start, the launch report of the Debug setting) to
// `show`, which is not called when nothing was. Nothing for any other command line, and for a
// choice the window is to show: that start goes on as usual. It starts no toolkit, so that the
// emulator starts as soon as a program that only starts it would.
std::optional<int> PlayAtOnce(int argc, char** argv, Platform& platform, CoreStart& starting_core,
                              const ShowKeptMessages& show);

}  // namespace valmora
