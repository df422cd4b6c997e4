#pragma once

#include <exception>
#include <string>

#include "messages.h"

namespace valmora {

// The words for an error caught as an exception: a file that cannot be read and a want of
// memory in the user's language, any other in the words it came with.
std::string ErrorText(const MessageTable& messages, const std::exception& error);

}  // namespace valmora
