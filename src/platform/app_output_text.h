#pragma once

#include <string>

namespace valmora {

// An app's output as UTF-8, read as the system's console would read it. On Windows a program
// that is not written for Unicode writes in the system's ANSI code page ("Atenci\xF3n" for
// "Atención" in Western Europe), which shown as UTF-8 becomes marks of broken characters;
// output that is valid UTF-8 already stays as it is. Elsewhere the output is UTF-8 by the
// user's locale, and is kept byte for byte.
std::string AppOutputAsUtf8(std::string output);

}  // namespace valmora
