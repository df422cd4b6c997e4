#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/content_reader.h"

namespace valmora {

// A content from `start` on (a disc track starts part way into its file), whose first
// kContentHeadSize bytes are read once and looked at by every signature: only what lies past
// them costs a read of its own.
class ContentWithHead {
 public:
  explicit ContentWithHead(ContentReader& content, uint64_t start = 0);

  std::string_view head() const { return m_head; }
  // The size of the whole content, as a file's header counts it.
  uint64_t FullSize() const { return m_full_size; }
  // The bytes at `offset` from the start: fewer at the end, none past it.
  std::string Read(uint64_t offset, size_t size);

 private:
  ContentReader& m_content;
  uint64_t m_start;
  uint64_t m_full_size;
  std::string m_head;
};

}  // namespace valmora
