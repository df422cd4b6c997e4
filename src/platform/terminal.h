#pragma once

namespace valmora {

// Whether standard error goes to a terminal, where a line can be redrawn in place rather
// than filling a log with copies.
bool StandardErrorIsTerminal();

}  // namespace valmora
