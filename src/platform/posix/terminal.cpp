#include "platform/terminal.h"

#include <unistd.h>

namespace valmora {

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace valmora
