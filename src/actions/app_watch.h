#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace valmora {

class Core;

// The last `count` lines of an app's output, without the line breaks that end them and
// without carriage returns; a very long tail keeps only its last whole lines.
std::string LastLines(std::string_view output, size_t count);

// What a launch asks of the platform for the app `app_name`: its output kept in the data
// folder's "logs" folder, one file per app named after it, and a message naming the app, how
// it ended, the last lines it wrote and the log, with a button that opens the log, when it
// fails soon after its start. Without a logs folder the app writes where the program writes.
ProcessWatch WatchForApp(Core& core, const std::string& app_name);

}  // namespace valmora
