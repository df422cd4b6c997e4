#pragma once

#include <cstdint>

namespace valmora {

// The most bytes each kind of file Valmora reads may hold. A file is read whole into memory,
// and a package or a user can place one of any size in the data folder: past these sizes a
// file is not what its kind is (a record is a few hundred bytes, a translation some hundred
// kilobytes) and is refused unread, so that it cannot take the memory or the time of every
// start.
inline constexpr uint64_t kMegabyte = 1024 * 1024;
// Records, the settings and emulator definitions: every INI file but the remembered choices.
inline constexpr uint64_t kMostIniFileBytes = 1 * kMegabyte;
inline constexpr uint64_t kMostTranslationBytes = 8 * kMegabyte;
// 200 files played, each with a path of up to a few thousand bytes.
inline constexpr uint64_t kMostChoicesBytes = 4 * kMegabyte;
inline constexpr uint64_t kMostHeaderPictureBytes = 8 * kMegabyte;
// The desktop's own lists of openers and file types, which other programs write too.
inline constexpr uint64_t kMostDesktopFileBytes = 8 * kMegabyte;
// Of an app's output log, only its last lines are shown; this much of its end holds them.
inline constexpr uint64_t kMostLogTailBytes = 64 * 1024;

}  // namespace valmora
