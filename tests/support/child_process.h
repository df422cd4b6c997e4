#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace valmora::testing {

struct ChildOutcome {
  // The exit status, 128 plus the signal for a program that was killed, -1 when it did not
  // start.
  int status = -1;
  std::string out;
  std::string err;
};

// This process's environment as "NAME=value" texts, as the system hands it over.
std::vector<std::string> ProcessEnvironment();

// This process's environment as "NAME=value" texts, without the variables named in `leave_out`
// and with `add` after it.
std::vector<std::string> Environment(const std::vector<std::string>& leave_out,
                                     const std::vector<std::string>& add = {});

// Runs `program` (a path, or a name looked up in PATH) with `arguments` from `working_folder`
// in `environment`, waits for it and keeps what it printed.
ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_folder,
                      const std::vector<std::string>& environment);

// Runs the program as a person without a display would: no DISPLAY, no WAYLAND_DISPLAY, no
// QT_QPA_PLATFORM.
ChildOutcome RunWithoutDisplay(const std::filesystem::path& program,
                               const std::filesystem::path& working_folder,
                               const std::vector<std::string>& arguments);

}  // namespace valmora::testing
