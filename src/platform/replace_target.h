#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace valmora {

// The file that a replacement of `file` writes: `file` itself, or where it leads when it is a
// symbolic link, so that a record kept behind a link is rewritten where the link leads. False
// with the reason when the link cannot be followed.
bool ReplaceTarget(const std::filesystem::path& file, std::filesystem::path& target,
                   std::string& reason);

// A fresh name beside `target` for the temporary file of a replacement: it starts with a dot
// and ends in random letters, so it is neither listed as a record nor taken for one.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target);

// Whether `name` is one that TemporaryBeside gives for an INI file (a record, the settings,
// the remembered choices): ".NAME.ini." and the random letters, the ending in any letter case
// as record files have it.
bool IsIniReplacementName(std::string_view name);

}  // namespace valmora
