#pragma once

namespace valmora {

// Whether standard error goes to a terminal, where a line can be redrawn in place rather
// than filling a log with copies.
bool StandardErrorIsTerminal();

// Makes standard output and standard error pass text on byte for byte, so that the console's
// lines are the same on every system. Windows' C runtime would otherwise write each "\n" as
// "\r\n", and texts that end their lines in "\r\n" already would get "\r\r\n".
void WriteStandardStreamsAsBytes();

}  // namespace valmora
