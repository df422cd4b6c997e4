#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace valmora {

// For each name (a tag, an extension), ignoring letter case as every match of the catalog
// does, the positions of the records that hold it. Made once per load, so that a lookup costs
// the length of its answer rather than a pass over the whole catalog.
class NameIndex {
 public:
  void Clear() { m_positions.clear(); }
  // Records are added in catalog order; one that holds a name twice is kept once for it.
  void Add(size_t position, const std::vector<std::string>& names);
  // The positions of the records holding `name`, in catalog order; empty when none does.
  const std::vector<size_t>& Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, std::vector<size_t>> m_positions;
};

}  // namespace valmora
