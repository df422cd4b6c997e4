#include "platform/terminal.h"

#include <io.h>

#include <cstdio>

namespace valmora {

bool StandardErrorIsTerminal() {
  return _isatty(_fileno(stderr)) != 0;
}

}  // namespace valmora
