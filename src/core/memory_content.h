#pragma once

#include <cstdint>
#include <string>

#include "core/content_reader.h"

namespace valmora {

// The first bytes of a content held in memory, such as an archive entry's: what lies past them
// reads as nothing, while Size still tells the size of the whole.
class MemoryContent : public ContentReader {
 public:
  MemoryContent(std::string head, uint64_t full_size);

  std::string Read(uint64_t offset, size_t size) override;
  uint64_t Size() override { return m_full_size; }

 private:
  std::string m_head;
  uint64_t m_full_size;
};

}  // namespace valmora
