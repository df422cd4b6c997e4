#pragma once

#include <exception>
#include <functional>
#include <string>

namespace valmora {

class Platform;
class TVLM;

// What a program does once the core has started: `vlm` is null when start-up failed, and
// `startup_error` then says why. Returns the exit status.
using ProgramRun =
    std::function<int(Platform& platform, TVLM* vlm, const std::string& startup_error)>;

// The start-up sequence every Valmora program shares: the system's platform, the core on it,
// the program's own run, and the settings saved once that run is over.
int RunProgram(const ProgramRun& run);

std::string StartupFailure(const std::exception& error);

// Runs the command-line action that the arguments name, its messages as lines of text, and
// returns its exit status. Without an action it prints `without_action` as a failure and
// returns 1.
int RunInConsole(int argc, char** argv, TVLM* vlm, const std::string& startup_error,
                 const std::string& without_action);

}  // namespace valmora
