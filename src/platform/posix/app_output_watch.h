#pragma once

#include <sys/types.h>

namespace valmora {

// Copies what the app `app` writes to `output` into the log file `log`, within its bound, for
// as long as anything can still write to it, and sends the AppEnding on `ending` as soon as the
// app has ended, with all it wrote by then in the log. `app` must be a child of this process.
void WatchAppOutput(pid_t app, int output, int log, int ending);

}  // namespace valmora
