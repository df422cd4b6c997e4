#pragma once

#include <QString>
#include <functional>
#include <string>

class QObject;

namespace valmora {

// A later start of the program with a file hands it to the window already open on the same
// data folder. The local sockets this takes load the toolkit's network library and a dozen
// libraries behind it, some 4 ms at every start (the benchmark rows "start-up" and "file to
// emulator"), so that work stands in a module beside the program, loaded only when a file is
// to be handed over or once the window is shown. Without the module, every start opens a
// window of its own, as before.

// True when the window open on `data_folder` took `file`.
bool HandFileToRunningWindow(const std::string& data_folder, const QString& file);

// Lets later starts hand their files to this window, each given to `take_file`; the listener
// belongs to `parent`.
void ListenForLaterStarts(const std::string& data_folder,
                          const std::function<void(const QString&)>& take_file, QObject* parent);

}  // namespace valmora
