#include "platform/posix/posix_services.h"

namespace valmora {

// Placeholder until process starting lands.
bool PosixStartProcess(const std::string& executable, const std::string&,
                       const std::vector<std::string>&, std::string& error) {
  error = "cannot start " + executable;
  return false;
}

}  // namespace valmora
