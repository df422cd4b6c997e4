#pragma once

#include <filesystem>

namespace valmora {

// Makes a user's own data folder from the shipped one, and keeps it following that folder:
// the starter catalog, the emulator definitions, the translations and the header picture,
// and the empty folders of the user's apps. A shipped file the user's folder lacks is copied;
// one that changed since it was copied replaces the copy only while the user has left that
// copy as it was. A file the user changed, made or deleted stays so. What was copied is kept
// in the user's "sys/shipped.ini": each file's size and last write time, which the copy is
// given too, so that telling the cases apart reads no file's content.
// Nothing is told: a folder that cannot be written is told by the start, as any data folder.
void FollowShippedFiles(const std::filesystem::path& shipped, const std::filesystem::path& user);

}  // namespace valmora
