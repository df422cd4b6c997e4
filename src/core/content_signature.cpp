/*
 * Tries the table's rows in order, so an earlier row wins where several match.
 */
#include "core/content_signature.h"

namespace valmora {

std::string_view FirstSignatureMatched(std::span<const ContentSignature> table,
                                       std::string_view bytes) {
  for (const ContentSignature& signature : table) {
    // Checked first because substr throws when the offset lies past the end.
    if (signature.offset <= bytes.size() &&
        bytes.substr(static_cast<size_t>(signature.offset)).starts_with(signature.bytes)) {
      return signature.system;
    }
  }
  return {};
}

}  // namespace valmora
