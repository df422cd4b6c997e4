#include "platform/windows_command_line.h"

namespace valmora {

std::string WindowsCommandLine(const std::string& executable,
                               const std::vector<std::string>& arguments) {
  std::string line = '"' + executable + '"';
  for (const std::string& argument : arguments) {
    line += ' ';
    if (argument.find(' ') == std::string::npos) {
      line += argument;
      continue;
    }
    // Backslashes before the closing quote would make a program read it as a quote of the
    // argument ("D:\My Roms\" would swallow the arguments after it): those are doubled,
    // which a program reads back as the backslashes they were. Nothing else is escaped.
    const size_t kept = argument.find_last_not_of('\\') + 1;
    line += '"' + argument + std::string(argument.size() - kept, '\\') + '"';
  }
  return line;
}

}  // namespace valmora
