#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace valmora {

// The system's path delimiter, which joins every folder path of the program.
inline constexpr char kPathDelimiter =
    static_cast<char>(std::filesystem::path::preferred_separator);

// Paths travel through the program as UTF-8 text; these convert at the file-system boundary.
std::filesystem::path PathFromUtf8(std::string_view path);
std::string Utf8FromPath(const std::filesystem::path& path);

// The path as a full path, named from the current folder when it is relative, without
// resolving links, and with the system's separators; an empty path stays empty. A file named
// on the command line reaches apps that run in folders of their own, where a relative name
// would mean another file; on Windows the toolkit names files with "/", which old programs
// read as a switch.
std::string AbsoluteFilePath(const std::string& path);

// True only for an existing file that is not a folder.
bool IsExistingFile(std::string_view path);
// True only for an existing folder, or a link to one.
bool IsExistingFolder(std::string_view path);

// The folder ready to have a name put after it: with the path delimiter at its end unless it
// ends in one already ("/" counts on every system). An empty folder stays empty. Folders come
// from records and settings written either way, and "a//b" is a path nobody should read.
std::string WithDelimiter(std::string folder);

}  // namespace valmora
