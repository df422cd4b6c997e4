#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace valmora {

// For each name (a tag, an extension), ignoring letter case as every match of the catalog
// does, the positions of the records that hold it. Made once per load, so that a lookup costs
// the length of its answer rather than a pass over the whole catalog.
class NameIndex {
 public:
  void Clear();
  // Records are added in catalog order; one that holds a name twice is kept once for it.
  void Add(size_t position, const std::vector<std::string>& names);
  // Makes what was added findable; called once the last record is added.
  void Finish();
  // The positions of the records holding `name`, in catalog order; empty when none does.
  std::span<const size_t> Find(std::string_view name) const;

 private:
  // A place of the table: the number of the name found there plus one, 0 where none is, and
  // bits of the name's hash that tell most other names apart without reading theirs.
  struct Slot {
    uint32_t number_plus_one = 0;
    uint32_t hash_bits = 0;
  };
  struct KeyPlace {
    uint32_t offset;
    uint32_t size;
  };

  std::string_view Key(uint32_t number) const;
  // The slot that holds `key`, or the empty one where it would go.
  size_t SlotOf(std::string_view key, size_t hash) const;
  // Twice the slots, with every name placed again.
  void Grow();

  // Each name is given a number when it is first met. A catalog holds many thousands of names,
  // so they are kept in one open table over one text, not each in memory of its own: adding
  // a name then allocates nothing, and finding one reads a place or two of the table.
  std::vector<Slot> m_slots;
  std::string m_keys;
  std::vector<KeyPlace> m_key_places;
  // The last position added for each name's number, which keeps a record from counting twice.
  std::vector<size_t> m_last_positions;
  // (name's number, position) for every name of every record added since the last Finish.
  std::vector<std::pair<uint32_t, size_t>> m_added;
  // After Finish: the positions grouped by name's number, and where each group starts (one
  // more start than there are names, for the end of the last).
  std::vector<size_t> m_positions;
  std::vector<size_t> m_starts;
};

}  // namespace valmora
