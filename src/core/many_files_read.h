#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/file_read.h"

namespace valmora {

// Reads every file of `paths` as ReadFileBytes does with `most_bytes`, and hands each outcome
// to `take` once.
// How to read is chosen by timing the first files: one by one, in batches, and on several
// threads at once each cost a different amount on different machines (a call to the system
// costs ten times more on some than on others), and a way that has to be started (a batch
// reader, a thread) is only worth it when the reading left is long beside that start. Outcomes
// may come from several threads at once and in any order; each position comes once.
void ReadManyFiles(std::span<const std::string> paths, uint64_t most_bytes,
                   const TakeFileRead& take);

// What starting a helper thread for ReadManyFiles has cost in this process, in seconds;
// nothing before one was timed. Other work weighs a thread of its own by it.
std::optional<double> TimedHelperThreadStart();

}  // namespace valmora
