#pragma once

#include <string>

namespace valmora {

// Makes the bytes of a record file its UTF-8 text: UTF-16 with a byte-order mark (as some
// Windows editors save) is converted, UTF-8 is kept. False, with the bytes as they were,
// when they are not text: not valid UTF-8, a NUL byte, or UTF-16 that does not decode.
bool MakeRecordText(std::string& bytes);

}  // namespace valmora
