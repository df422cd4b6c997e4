#include "actions/package_entry_name.h"

#include "core/utf8_text.h"

namespace valmora {
namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Refuse(std::string& reason, std::string_view why) {
  reason = why;
  return false;
}

}  // namespace

bool SplitPackageEntryName(std::string_view name, PackageEntryPath& path, std::string& reason) {
  path = {};
  if (name.empty()) {
    return Refuse(reason, "the entry has an empty name");
  }
  if (name.find('\0') != std::string_view::npos) {
    return Refuse(reason, "the name holds a NUL character");
  }
  if (!IsValidUtf8(name)) {
    return Refuse(reason, "the name is not valid UTF-8 text");
  }
  if (IsSeparator(name.front())) {
    return Refuse(reason, "the name is an absolute path");
  }
  // "C:x" is relative to the drive's current folder on Windows, so any drive is refused.
  if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':') {
    return Refuse(reason, "the name starts with a drive");
  }
  path.ends_in_separator = IsSeparator(name.back());
  while (!name.empty()) {
    size_t end = 0;
    while (end < name.size() && !IsSeparator(name[end])) {
      ++end;
    }
    const std::string_view part = name.substr(0, end);
    name.remove_prefix(end < name.size() ? end + 1 : end);
    if (part == "..") {
      return Refuse(reason, "the name has a \"..\" part, which could lead out of the data folder");
    }
    if (!part.empty() && part != ".") {
      path.parts.emplace_back(part);
    }
  }
  if (path.parts.empty()) {
    return Refuse(reason, "the name has no file or folder name in it");
  }
  return true;
}

}  // namespace valmora
