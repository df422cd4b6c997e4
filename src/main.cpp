// Valmora's start-up sequence: the core first, then the toolkit and the windows, and the
// settings saved only after every window is gone.

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/message_sink.h"
#include "core/uvlm.h"
#include "platform/platform.h"
#include "windows/application.h"
#include "windows/qt_message_sink.h"
#include "windows/umain.h"

namespace {

using namespace valmora;

std::string ApplicationTitle() {
  std::string title = "Valmora 1.3";
  title += " (64-bit)";
  return title;
}

bool PlatformChosenOnCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "-platform") {
      return true;
    }
  }
  return false;
}

// The toolkit lives only inside this function, so that it and the windows are destroyed
// before the core saves the settings.
int RunWindows(int& argc, char** argv, TVLM* vlm, const std::string& startup_error) {
  QtMessageSink messages;
  TApplication application(argc, argv, messages);
  TApplication::setApplicationDisplayName(QString::fromStdString(ApplicationTitle()));
  if (vlm == nullptr) {
    messages.ShowMessage(startup_error, MessageKind::Failure);
    return 1;
  }
  try {
    TfrmMain frmMain(*vlm);
    frmMain.show();
    return TApplication::exec();
  } catch (const std::exception& error) {
    messages.ShowMessage(std::string("Valmora cannot start: ") + error.what(),
                         MessageKind::Failure);
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  std::unique_ptr<TVLM> vlm;
  std::string startup_error;
  try {
    vlm = InitializeVLM(*platform);
  } catch (const std::exception& error) {
    startup_error = std::string("Valmora cannot start: ") + error.what();
  }

  int status = 1;
  if (platform->HasDisplay() || PlatformChosenOnCommandLine(argc, argv)) {
    status = RunWindows(argc, argv, vlm.get(), startup_error);
  } else {
    ConsoleMessageSink console;
    console.ShowMessage(vlm == nullptr ? startup_error
                                       : "Valmora cannot open its window: there is no display. "
                                         "Set DISPLAY or WAYLAND_DISPLAY, or choose a display "
                                         "platform with QT_QPA_PLATFORM.",
                        MessageKind::Failure);
  }

  if (vlm != nullptr) {
    FinalizeVLM(std::move(vlm));
  }
  return status;
}
