#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace valmora {

bool StandardErrorIsTerminal() {
  return _isatty(_fileno(stderr)) != 0;
}

void WriteStandardStreamsAsBytes() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace valmora
