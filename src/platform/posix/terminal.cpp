#include "platform/terminal.h"

#include <unistd.h>

namespace valmora {

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

// POSIX streams never change the bytes written to them.
void WriteStandardStreamsAsBytes() {}

}  // namespace valmora
