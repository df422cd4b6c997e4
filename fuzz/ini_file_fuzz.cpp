// Settings and records are INI files that anyone may have edited, and the program writes
// them back: whatever it reads, its written form must read as the same entries, and every
// value it writes must read back as written, as far as the format can hold it.
//
// Input: INI text, then optionally a NUL and NUL-separated section, key and value triples
// that are written into what was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/comma_text.h"
#include "core/ini_file.h"
#include "core/text_compare.h"
#include "split_at_nul.h"

namespace {

using valmora::IniFile;

struct Write {
  std::string section;
  std::string key;
  std::string value;
};

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Line breaks inside a written name or value become spaces.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  return line;
}

// A value as a file gives it back: one line, without blanks around it.
std::string AsRead(std::string_view value) {
  const std::string line = OneLine(value);
  size_t begin = 0;
  size_t end = line.size();
  while (begin < end && valmora::IsBlank(line[begin])) {
    ++begin;
  }
  while (end > begin && valmora::IsBlank(line[end - 1])) {
    --end;
  }
  return line.substr(begin, end - begin);
}

// The names the format cannot hold: a section or key with a line break, a key with "=" or
// blanks around it, one starting with ";" (a comment), and a key line that would read as a
// section header.
bool CanHold(const Write& write) {
  const std::string_view key = write.key;
  if (HasLineBreak(write.section) || HasLineBreak(key) || key.find('=') != std::string_view::npos ||
      AsRead(key) != key) {
    return false;
  }
  if (!key.empty() && key.front() == ';') {
    return false;
  }
  const std::string value = AsRead(write.value);
  return key.empty() || key.front() != '[' || value.empty() || value.back() != ']';
}

bool SameEntry(const Write& a, const Write& b) {
  return valmora::SameAsciiIgnoringCase(a.section, b.section) &&
         valmora::SameAsciiIgnoringCase(a.key, b.key);
}

// Each entry written last holds its value, in memory and after a write and a read.
void CheckWrites(const std::vector<Write>& writes, const IniFile& written, const IniFile& reread) {
  for (size_t i = writes.size(); i-- > 0;) {
    const Write& write = writes[i];
    bool overwritten = false;
    for (size_t later = i + 1; later < writes.size(); ++later) {
      overwritten = overwritten || SameEntry(write, writes[later]);
    }
    if (overwritten) {
      continue;
    }
    if (written.ReadString(write.section, write.key, "") != OneLine(write.value)) {
      std::abort();
    }
    if (reread.ReadString(write.section, write.key, "") != AsRead(write.value)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts =
      valmora::fuzzing::SplitAtNul(std::string_view(reinterpret_cast<const char*>(data), size));

  IniFile ini = IniFile::FromText(parts.front());
  const std::string text = ini.ToText();
  if (IniFile::FromText(text).ToText() != text) {
    std::abort();
  }

  // A name the format cannot hold may read back as another entry's name and hide it, so
  // only the writes it can hold are made.
  std::vector<Write> writes;
  for (size_t i = 1; i + 2 < parts.size(); i += 3) {
    Write write{std::string(parts[i]), std::string(parts[i + 1]), std::string(parts[i + 2])};
    if (CanHold(write)) {
      writes.push_back(std::move(write));
    }
  }
  for (const Write& write : writes) {
    ini.WriteString(write.section, write.key, write.value);
  }
  CheckWrites(writes, ini, IniFile::FromText(ini.ToText()));
  return 0;
}
