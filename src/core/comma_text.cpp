#include "comma_text.h"

#include <algorithm>

namespace valmora {
namespace {

bool NeedsQuotes(std::string_view entry) {
  for (char c : entry) {
    if (IsBlank(c) || c == ',' || c == '"') {
      return true;
    }
  }
  return false;
}

// Reads a quoted entry starting at the opening quote; leaves `pos` after the closing one.
std::string ReadQuoted(std::string_view text, size_t& pos) {
  std::string entry;
  ++pos;
  for (;;) {
    const size_t quote = text.find('"', pos);
    entry.append(text.substr(pos, quote - pos));
    if (quote == std::string_view::npos) {
      pos = text.size();
      return entry;
    }
    // A doubled quote stands for one and the entry goes on.
    if (quote + 1 < text.size() && text[quote + 1] == '"') {
      entry += '"';
      pos = quote + 2;
      continue;
    }
    pos = quote + 1;
    return entry;
  }
}

}  // namespace

std::vector<std::string> ReadCommaText(std::string_view text) {
  std::vector<std::string> entries;
  if (text.empty()) {
    return entries;
  }
  // Room for an entry at each comma and one more, so that the list is made once; a comma
  // within quotes only makes it a little too large.
  entries.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  size_t pos = 0;
  bool first = true;
  auto skip_blanks = [&] {
    while (pos < text.size() && IsBlank(text[pos])) {
      ++pos;
    }
  };
  while (pos < text.size()) {
    if (!first && text[pos] == ',') {
      ++pos;
    }
    skip_blanks();
    if (pos < text.size()) {
      if (text[pos] == '"') {
        entries.push_back(ReadQuoted(text, pos));
      } else {
        const size_t start = pos;
        while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != ',') {
          ++pos;
        }
        entries.emplace_back(text.substr(start, pos - start));
      }
    } else if (!first) {
      entries.emplace_back();
    }
    skip_blanks();
    first = false;
  }
  return entries;
}

std::string WriteCommaText(const std::vector<std::string>& entries) {
  if (entries.size() == 1 && entries.front().empty()) {
    return "\"\"";
  }
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) {
      text += ',';
    }
    const std::string& entry = entries[i];
    if (!NeedsQuotes(entry)) {
      text += entry;
      continue;
    }
    text += '"';
    for (char c : entry) {
      if (c == '"') {
        text += '"';
      }
      text += c;
    }
    text += '"';
  }
  return text;
}

}  // namespace valmora
