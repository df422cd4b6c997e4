#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/file_read.h"

namespace valmora {

// A file that exists but cannot be read, thrown where the reading cannot go on without it.
// Its own text is for logs; ErrorText gives the user's words for it.
class UnreadableFile : public std::runtime_error {
 public:
  UnreadableFile(std::string path, const FileRead& outcome)
      : std::runtime_error("cannot read \"" + path + "\": " + outcome.reason),
        m_path(std::move(path)),
        m_failure{outcome.problem, outcome.reason},
        m_size(outcome.size) {}

  const std::string& path() const { return m_path; }
  const ReadFailure& failure() const { return m_failure; }
  // The file's size, for one too large.
  uint64_t size() const { return m_size; }

 private:
  std::string m_path;
  ReadFailure m_failure;
  uint64_t m_size;
};

}  // namespace valmora
