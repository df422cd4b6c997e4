#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace valmora {

// Translations read from a PO file. Entries are found by the name on their "#: " reference
// line (a message's full name, ":" read as ".") or by their msgid. The reading is lenient:
// whatever the text holds, it yields the entries it can and never fails.
class PoLookup {
 public:
  static PoLookup Parse(std::string_view text);

  // The translation of a message: the msgstr of the entry named `full_name` (letter case of
  // A to Z ignored), else of the entry whose msgid is `default_text`, else `default_text`.
  std::string Translate(std::string_view full_name, std::string_view default_text) const;

  size_t EntryCount() const { return m_entries.size(); }

 private:
  struct Entry {
    std::string identifier;
    std::string msgid;
    std::string msgstr;
  };

  std::vector<Entry> m_entries;  // only the entries that translate something
};

}  // namespace valmora
