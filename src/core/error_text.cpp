#include "error_text.h"

#include <new>

#include "read_failure_text.h"
#include "shown_text.h"
#include "unreadable_file.h"

namespace valmora {

std::string ErrorText(const MessageTable& messages, const std::exception& error) {
  if (const auto* unreadable = dynamic_cast<const UnreadableFile*>(&error)) {
    return messages.Format(rsnosepuedeleerarchivo,
                           {Quoted(unreadable->path()),
                            ReadFailureText(messages, unreadable->failure(), unreadable->size())});
  }
  // Its own words name a type, which tells the user nothing.
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    return messages.Text(rssinmemoria);
  }
  return error.what();
}

}  // namespace valmora
