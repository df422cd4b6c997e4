#include "ini_file.h"

#include "file_access.h"
#include "ini_lines.h"
#include "platform/file_read.h"
#include "platform/file_replace.h"
#include "platform/read_limits.h"
#include "read_failure_text.h"
#include "text_compare.h"
#include "unreadable_file.h"

namespace valmora {
namespace {

// A line break inside a name or value would turn one entry into several on the next read.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  return line;
}

}  // namespace

IniFile IniFile::FromText(std::string_view text, std::string path) {
  IniFile ini;
  ini.m_path = std::move(path);
  bool keep_preamble = false;
  ForEachIniLine(text, [&](const IniLine& line) {
    if (line.kind == IniLine::kSection) {
      ini.m_sections.push_back({std::string(line.name), {}});
    } else if (ini.m_sections.empty()) {
      // Before the first section, lines count from the first comment on.
      keep_preamble = keep_preamble || line.line.front() == ';';
      if (keep_preamble) {
        ini.m_preamble.emplace_back(line.line);
      }
    } else if (line.kind == IniLine::kEntry) {
      ini.m_sections.back().lines.push_back(
          {true, std::string(line.name), std::string(line.value)});
    } else {
      ini.m_sections.back().lines.push_back({false, {}, std::string(line.line)});
    }
    return true;
  });
  return ini;
}

IniFile IniFile::Open(const std::string& path) {
  return FromFileRead(ReadFileBytes(path, kMostIniFileBytes), path);
}

std::optional<IniFile> IniFile::OpenToRewrite(const std::string& path, const MessageTable& messages,
                                              std::string& reason) {
  const FileRead outcome = ReadFileBytes(path, kMostIniFileBytes);
  if (!outcome.read && !outcome.missing) {
    reason = ReadFailureText(messages, {outcome.problem, outcome.reason}, outcome.size);
    return std::nullopt;
  }
  return FromText(outcome.bytes, path);
}

IniFile IniFile::FromFileRead(const FileRead& outcome, std::string path) {
  if (outcome.read || outcome.missing) {
    return FromText(outcome.bytes, std::move(path));
  }
  throw UnreadableFile(std::move(path), outcome);
}

size_t IniFile::SectionIndex(std::string_view name) const {
  for (size_t i = 0; i < m_sections.size(); ++i) {
    if (SameAsciiIgnoringCase(m_sections[i].name, name)) {
      return i;
    }
  }
  return m_sections.size();
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  if (const size_t index = SectionIndex(section); index < m_sections.size()) {
    for (const Line& line : m_sections[index].lines) {
      if (line.is_key && SameAsciiIgnoringCase(line.key, key)) {
        return line.value;
      }
    }
  }
  return std::string(fallback);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  m_modified = true;
  const size_t index = SectionIndex(section);
  if (index == m_sections.size()) {
    m_sections.push_back({OneLine(section), {}});
  }
  std::vector<Line>& lines = m_sections[index].lines;
  for (Line& line : lines) {
    if (line.is_key && SameAsciiIgnoringCase(line.key, key)) {
      line.value = OneLine(value);
      return;
    }
  }
  lines.push_back({true, OneLine(key), OneLine(value)});
}

std::string IniFile::ToText() const {
  std::string text;
  for (const std::string& line : m_preamble) {
    text += line + "\r\n";
  }
  for (size_t i = 0; i < m_sections.size(); ++i) {
    if (i > 0) {
      text += "\r\n";
    }
    text += "[" + m_sections[i].name + "]\r\n";
    for (const Line& line : m_sections[i].lines) {
      text += line.is_key ? line.key + "=" + line.value + "\r\n" : line.value + "\r\n";
    }
  }
  return text;
}

bool IniFile::Save(std::string& reason) {
  if (!m_modified) {
    return true;
  }
  if (!ReplaceFileContents(PathFromUtf8(m_path), ToText(), reason)) {
    return false;
  }
  m_modified = false;
  return true;
}

}  // namespace valmora
