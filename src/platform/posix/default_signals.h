#pragma once

namespace valmora {

// Puts every signal back to its default handling and blocks none, as a program of its own
// starts. It calls nothing but the system, so a child that shares its parent's memory may call
// it before its exec.
void RestoreDefaultSignals();

}  // namespace valmora
