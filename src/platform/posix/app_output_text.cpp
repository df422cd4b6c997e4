#include "platform/app_output_text.h"

namespace valmora {

std::string AppOutputAsUtf8(std::string output) {
  return output;
}

}  // namespace valmora
