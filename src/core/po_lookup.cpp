#include "po_lookup.h"

#include <algorithm>
#include <unordered_map>

#include "text_compare.h"
#include "utf8_text.h"

namespace valmora {
namespace {

// The text between the first and the last double quote of a line (to the end of the line
// when it has no closing quote), with the escapes the catalogues use.
std::string QuotedText(std::string_view line) {
  const size_t open = line.find('"');
  if (open == std::string_view::npos) {
    return {};
  }
  const size_t close = line.rfind('"');
  const std::string_view inner =
      close > open ? line.substr(open + 1, close - open - 1) : line.substr(open + 1);
  std::string text;
  text.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '\\' || i + 1 == inner.size()) {
      text += inner[i];
      continue;
    }
    const char next = inner[++i];
    switch (next) {
      case '"':
      case '\\':
        text += next;
        break;
      case 'n':
        text += "\r\n";
        break;
      case 't':
        text += '\t';
        break;
      default:
        text += '\\';
        text += next;
    }
  }
  return text;
}

}  // namespace

PoLookup PoLookup::Parse(std::string_view text) {
  PoLookup lookup;
  Entry entry;
  bool has_identifier = false;
  // Read only so that its continuation lines go nowhere else.
  std::string context;
  std::string* reading = nullptr;
  // The first translated entry of each msgid, so that a large file reads in linear time.
  std::unordered_map<std::string, size_t> translated_msgids;

  auto finish = [&] {
    if (has_identifier && !entry.identifier.empty()) {
      if (entry.msgstr.empty()) {
        // An untranslated copy of a translated text takes that translation.
        const auto earlier = translated_msgids.find(entry.msgid);
        if (earlier != translated_msgids.end()) {
          entry.msgstr = lookup.m_entries[earlier->second].msgstr;
        }
      }
      if (!entry.msgstr.empty()) {
        translated_msgids.emplace(entry.msgid, lookup.m_entries.size());
        lookup.m_entries.push_back(std::move(entry));
      }
    }
    entry = Entry();
    context.clear();
    has_identifier = false;
    reading = nullptr;
  };

  text = WithoutByteOrderMark(text);
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) {
      continue;
    }
    if (line.starts_with("#: ")) {
      finish();
      has_identifier = true;
      entry.identifier = line.substr(3);
      std::replace(entry.identifier.begin(), entry.identifier.end(), ':', '.');
    } else if (line.starts_with("msgid ")) {
      reading = &entry.msgid;
      *reading += QuotedText(line);
    } else if (line.starts_with("msgstr ")) {
      reading = &entry.msgstr;
      *reading += QuotedText(line);
    } else if (line.starts_with("msgctxt ")) {
      reading = &context;
      *reading += QuotedText(line);
    } else if (line.front() == '"') {
      if (reading != nullptr) {
        *reading += QuotedText(line);
      }
    } else if (line.front() != '#') {
      finish();
    }
  }
  finish();
  return lookup;
}

std::string PoLookup::Translate(std::string_view full_name, std::string_view default_text) const {
  for (const Entry& entry : m_entries) {
    if (SameAsciiIgnoringCase(entry.identifier, full_name)) {
      return entry.msgstr;
    }
  }
  for (const Entry& entry : m_entries) {
    if (entry.msgid == default_text) {
      return entry.msgstr;
    }
  }
  return std::string(default_text);
}

}  // namespace valmora
