#include "core/uvlm.h"

namespace valmora {

// Placeholder until the command-line actions land: every start is a normal one.
bool TVLM::ProcessCommandLine(const std::vector<std::string>&, bool& succeeded) {
  succeeded = true;
  return false;
}

}  // namespace valmora
