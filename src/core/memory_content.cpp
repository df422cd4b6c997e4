#include "core/memory_content.h"

#include <utility>

namespace valmora {

MemoryContent::MemoryContent(std::string head, uint64_t full_size)
    : m_head(std::move(head)), m_full_size(full_size) {}

std::string MemoryContent::Read(uint64_t offset, size_t size) {
  if (offset >= m_head.size()) {
    return {};
  }
  return m_head.substr(static_cast<size_t>(offset), size);
}

}  // namespace valmora
