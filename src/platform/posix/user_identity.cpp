#include "platform/user_identity.h"

#include <unistd.h>

namespace valmora {

std::string UserIdentity() {
  return std::to_string(::getuid());
}

}  // namespace valmora
