#include "support/access_rights.h"

namespace valmora::testing {

bool ReadOnlyFilesHold() {
  return true;
}

bool PermissionBitsHold() {
  return false;
}

}  // namespace valmora::testing
