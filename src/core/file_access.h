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

// True only for an existing file that is not a folder.
bool IsExistingFile(std::string_view path);

}  // namespace valmora
