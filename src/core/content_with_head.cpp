#include "core/content_with_head.h"

namespace valmora {

ContentWithHead::ContentWithHead(ContentReader& content, uint64_t start)
    : m_content(content),
      m_start(start),
      m_full_size(content.Size()),
      m_head(content.Read(start, kContentHeadSize)) {}

std::string ContentWithHead::Read(uint64_t offset, size_t size) {
  // A head shorter than asked for is all there is.
  if (offset + size <= m_head.size() || m_head.size() < kContentHeadSize) {
    return offset < m_head.size() ? m_head.substr(static_cast<size_t>(offset), size)
                                  : std::string();
  }
  return m_content.Read(m_start + offset, size);
}

}  // namespace valmora
