#include "support/access_rights.h"

#include <unistd.h>

namespace valmora::testing {

bool ReadOnlyFilesHold() {
  return ::geteuid() != 0;
}

bool PermissionBitsHold() {
  return ::geteuid() != 0;
}

}  // namespace valmora::testing
