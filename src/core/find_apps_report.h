#pragma once

#include <string>
#include <vector>

#include "messages.h"

namespace valmora {

// What a search for installed emulators found and did, by app name.
struct FindAppsReport {
  std::vector<std::string> found;
  std::vector<std::string> added;
  // Found, but a record of that name was there already and stays as it is.
  std::vector<std::string> kept;
  struct Failure {
    std::string file;
    std::string reason;
  };
  // Each record that could not be written.
  std::vector<Failure> failures;
  // "<definition file>: <why>" for each definition left out.
  std::vector<std::string> malformed;
  // The definitions folder, when it is not there to look by; nothing else is then reported.
  std::string missing_definitions;

  // A record could not be written, or nothing could be looked for.
  bool Failed() const { return !failures.empty() || !missing_definitions.empty(); }
};

// The report in the user's words, one line per kind of outcome.
std::string FindAppsReportText(const FindAppsReport& report, const MessageTable& messages);

}  // namespace valmora
