#include "name_index.h"

#include "text_compare.h"

namespace valmora {

void NameIndex::Add(size_t position, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::vector<size_t>& positions = m_positions[FoldedKey(name)];
    if (positions.empty() || positions.back() != position) {
      positions.push_back(position);
    }
  }
}

const std::vector<size_t>& NameIndex::Find(std::string_view name) const {
  static const std::vector<size_t> kNone;
  const auto found = m_positions.find(FoldedKey(name));
  return found != m_positions.end() ? found->second : kNone;
}

}  // namespace valmora
