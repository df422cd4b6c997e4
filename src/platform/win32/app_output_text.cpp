#include "platform/app_output_text.h"

#include <climits>

#include "platform/win32/win32_services.h"

namespace valmora {
namespace {

// The output read in `code_page`, or nothing when it is not valid there and `strict` is set.
std::wstring Decoded(UINT code_page, const std::string& output, bool strict) {
  const int size = static_cast<int>(output.size());
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  const int length = MultiByteToWideChar(code_page, flags, output.data(), size, nullptr, 0);
  if (length <= 0) {
    return {};
  }
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(code_page, flags, output.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

std::string AppOutputAsUtf8(std::string output) {
  // The shown tail is a few thousand bytes; a larger text is not the system's to convert.
  if (output.empty() || output.size() > INT_MAX || !Decoded(CP_UTF8, output, true).empty()) {
    return output;
  }
  return Utf8FromWide(Decoded(CP_ACP, output, false));
}

}  // namespace valmora
