#include "platform/windows_command_line.h"

namespace valmora {

std::string WindowsCommandLine(const std::string& executable,
                               const std::vector<std::string>& arguments) {
  std::string line = '"' + executable + '"';
  for (const std::string& argument : arguments) {
    line += ' ';
    if (argument.find(' ') == std::string::npos) {
      line += argument;
    } else {
      line += '"' + argument + '"';
    }
  }
  return line;
}

}  // namespace valmora
