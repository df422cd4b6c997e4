#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"
#include "platform/file_read.h"

namespace valmora {

// How every INI file of the program (settings and records) is read and written. The rules
// are part of the file formats: a file is read whole, changed in memory, and written anew
// in one piece with CRLF line ends, keeping comments, unknown keys and section order.
class IniFile {
 public:
  // Parses text; `path` is where Save writes it.
  static IniFile FromText(std::string_view text, std::string path = {});

  // Reads the file whole. A missing file opens empty; one that exists but cannot be read, is
  // not a regular file or holds more than kMostIniFileBytes throws UnreadableFile.
  static IniFile Open(const std::string& path);
  // Open, for a file that is to be written back: nothing when it exists but cannot be read,
  // with the reason alone in the words of `messages`, since what failed for the caller is the
  // save.
  static std::optional<IniFile> OpenToRewrite(const std::string& path, const MessageTable& messages,
                                              std::string& reason);
  // Open, for a file already read.
  static IniFile FromFileRead(const FileRead& outcome, std::string path);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  std::string ToText() const;

  // After at least one write, replaces the file with ToText() in one step; the old file stays
  // whole on failure and `reason` holds the system's explanation. Without writes it does
  // nothing and succeeds.
  bool Save(std::string& reason);

  const std::string& Path() const { return m_path; }

 private:
  struct Line {
    bool is_key = false;  // otherwise kept as it was read: a comment or a line without "="
    std::string key;
    std::string value;  // for a kept line, the line itself
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };

  // Position of the first section of that name, or the number of sections.
  size_t SectionIndex(std::string_view name) const;

  std::string m_path;
  std::vector<std::string> m_preamble;
  std::vector<Section> m_sections;
  bool m_modified = false;
};

}  // namespace valmora
