#pragma once

#include <string>
#include <vector>

namespace valmora {

// The one command line a Windows program receives: the executable in double quotes, then each
// argument after a single space, in double quotes when it holds a space. Only the backslashes
// that end a quoted argument are doubled, so that its closing quote stays one; nothing else
// is escaped, so a template entry such as "-rom %1:s" arrives as one quoted argument, as it
// always has; callers that want two arguments write two entries. UTF-8 in and out.
std::string WindowsCommandLine(const std::string& executable,
                               const std::vector<std::string>& arguments);

}  // namespace valmora
