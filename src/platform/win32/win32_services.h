#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace valmora {

// Text is UTF-8 inside the program and UTF-16 at every call into Windows.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The system's own words for an error code from GetLastError, in the user's language.
std::string SystemErrorText(unsigned long code);

LanguageCodes Win32UserLanguage();

EmulatorPlaces Win32EmulatorPlaces();

bool Win32FolderWritable(const std::string& folder);
std::string Win32UserDataFolder();
std::string Win32FindProgram(const std::string& name);

// Starts the app as the platform's StartProcess does. With `output`, an inheritable handle,
// the app writes its standard output and error there and `process` becomes its process
// handle, the caller's to close; without, `process` stays empty.
bool Win32StartProcess(const std::string& executable, const std::string& folder,
                       const std::vector<std::string>& arguments, HANDLE output, HANDLE& process,
                       StartFailure& failure);

}  // namespace valmora
