#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"
#include "platform/file_read.h"

namespace valmora {

// A record file, or a folder of them, that a load left out: it is told to the user, never
// dropped without a word.
struct LeftOutFile {
  std::string path;  // UTF-8
  bool is_folder = false;
  // Why it could not be read; nothing when it was read and is not text.
  ReadFailure failure;
  // The file's size, for one too large.
  uint64_t size = 0;
};

// Why the file was left out, in the words of `messages`.
std::string LeftOutReasonText(const MessageTable& messages, const LeftOutFile& file);

// The one message that tells the left-out files: the first of them with their reasons, the
// count of the rest, and the log that holds them all (named when not empty). Paths are shown
// from after `shown_from` (the data folder) where they start with it.
std::string LeftOutSummary(const MessageTable& messages, const std::vector<LeftOutFile>& files,
                           std::string_view shown_from, const std::string& log);

// Every left-out file with its full path and reason, a line each, for the log.
std::string LeftOutDetails(const MessageTable& messages, const std::vector<LeftOutFile>& files);

}  // namespace valmora
