#include "platform/user_identity.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: sddl.h builds on its types.
#include <sddl.h>

#include <vector>

#include "platform/win32/win32_services.h"

namespace valmora {

std::string UserIdentity() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return {};
  }
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  // Raw storage from the allocator, aligned for the TOKEN_USER the system writes into it.
  std::vector<unsigned char> user(size);
  std::string identity;
  wchar_t* text = nullptr;
  if (size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text)) {
    identity = Utf8FromWide(text);
    LocalFree(text);
  }
  CloseHandle(token);
  return identity;
}

}  // namespace valmora
