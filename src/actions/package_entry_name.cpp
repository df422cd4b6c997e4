#include "actions/package_entry_name.h"

#include "core/relative_path.h"
#include "core/utf8_text.h"

namespace valmora {
namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

bool Refuse(MessageId& refusal, MessageId why) {
  refusal = why;
  return false;
}

}  // namespace

bool SplitPackageEntryName(std::string_view name, PackageEntryPath& path, MessageId& refusal) {
  path = {};
  if (name.empty()) {
    return Refuse(refusal, rsentradasinnombre);
  }
  if (name.find('\0') != std::string_view::npos) {
    return Refuse(refusal, rsnombreconnul);
  }
  if (!IsValidUtf8(name)) {
    return Refuse(refusal, rsnombrenoutf8);
  }
  if (IsSeparator(name.front())) {
    return Refuse(refusal, rsnombreabsoluto);
  }
  // "C:x" is relative to the drive's current folder on Windows, so any drive is refused.
  if (StartsWithDrive(name)) {
    return Refuse(refusal, rsnombreconunidad);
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
      return Refuse(refusal, rsnombreconpuntos);
    }
    if (!part.empty() && part != ".") {
      path.parts.emplace_back(part);
    }
  }
  if (path.parts.empty()) {
    return Refuse(refusal, rsnombresinpartes);
  }
  return true;
}

}  // namespace valmora
