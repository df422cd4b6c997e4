#include "name_index.h"

#include <algorithm>
#include <functional>

#include "text_compare.h"

namespace valmora {
namespace {

// A name's key is made in memory kept from one name to the next, so that looking up a name
// the index has met before allocates nothing.
thread_local std::string t_key;

uint32_t HashBits(size_t hash) {
  return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32);
}

constexpr size_t kFirstSlots = 16;

}  // namespace

void NameIndex::Clear() {
  // The table keeps its size: the next load holds about as many names.
  std::fill(m_slots.begin(), m_slots.end(), Slot{});
  m_keys.clear();
  m_key_places.clear();
  m_last_positions.clear();
  m_added.clear();
  m_positions.clear();
  m_starts.clear();
}

std::string_view NameIndex::Key(uint32_t number) const {
  const KeyPlace& place = m_key_places[number];
  return std::string_view(m_keys).substr(place.offset, place.size);
}

size_t NameIndex::SlotOf(std::string_view key, size_t hash) const {
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.number_plus_one == 0 ||
        (slot.hash_bits == HashBits(hash) && Key(slot.number_plus_one - 1) == key)) {
      return i;
    }
  }
}

void NameIndex::Grow() {
  std::vector<Slot> old = std::move(m_slots);
  m_slots.assign(std::max(kFirstSlots, 2 * old.size()), Slot{});
  const size_t mask = m_slots.size() - 1;
  for (uint32_t number = 0; number < m_key_places.size(); ++number) {
    const size_t hash = std::hash<std::string_view>{}(Key(number));
    size_t i = hash & mask;
    while (m_slots[i].number_plus_one != 0) {
      i = (i + 1) & mask;
    }
    m_slots[i] = {number + 1, HashBits(hash)};
  }
}

void NameIndex::Add(size_t position, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    FoldKeyInto(name, t_key);
    // The table is at most half full, so that a search soon ends at an empty slot.
    if (2 * (m_key_places.size() + 1) > m_slots.size()) {
      Grow();
    }
    const size_t hash = std::hash<std::string_view>{}(t_key);
    Slot& slot = m_slots[SlotOf(t_key, hash)];
    if (slot.number_plus_one == 0) {
      const auto number = static_cast<uint32_t>(m_key_places.size());
      m_key_places.push_back(
          {static_cast<uint32_t>(m_keys.size()), static_cast<uint32_t>(t_key.size())});
      m_keys += t_key;
      m_last_positions.push_back(position);
      slot = {number + 1, HashBits(hash)};
    } else if (m_last_positions[slot.number_plus_one - 1] == position) {
      continue;
    } else {
      m_last_positions[slot.number_plus_one - 1] = position;
    }
    m_added.emplace_back(slot.number_plus_one - 1, position);
  }
}

void NameIndex::Finish() {
  // Counted, then placed: positions stay in the order they were added within each name.
  m_starts.assign(m_last_positions.size() + 1, 0);
  for (const auto& [number, position] : m_added) {
    ++m_starts[number + 1];
  }
  for (size_t i = 1; i < m_starts.size(); ++i) {
    m_starts[i] += m_starts[i - 1];
  }
  m_positions.resize(m_added.size());
  std::vector<size_t> next(m_starts.begin(), m_starts.end() - 1);
  for (const auto& [number, position] : m_added) {
    m_positions[next[number]++] = position;
  }
  m_added.clear();
}

std::span<const size_t> NameIndex::Find(std::string_view name) const {
  if (m_slots.empty()) {
    return {};
  }
  FoldKeyInto(name, t_key);
  const Slot& slot = m_slots[SlotOf(t_key, std::hash<std::string_view>{}(t_key))];
  if (slot.number_plus_one == 0) {
    return {};
  }
  const uint32_t number = slot.number_plus_one - 1;
  return std::span(m_positions).subspan(m_starts[number], m_starts[number + 1] - m_starts[number]);
}

}  // namespace valmora
