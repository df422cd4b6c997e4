#pragma once

#include <cstdint>
#include <string>

#include "messages.h"
#include "platform/file_read.h"

namespace valmora {

// Why a file could not be read, in the words of `messages`, or the system's own for a failure
// of its own; `size` is that of a file too large.
std::string ReadFailureText(const MessageTable& messages, const ReadFailure& failure,
                            uint64_t size);

}  // namespace valmora
