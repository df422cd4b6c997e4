#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/content_reader.h"

namespace valmora {

// What a chosen file turned out to be. `game_file` is the file whose extension names the
// systems that may play it: the file itself, or the first disc of a ".m3u" playlist. `system`
// is the system its content belongs to, empty when nothing in it tells.
struct FileIdentity {
  std::string game_file;
  std::string system;
};

// Opens a file for reading its content: null when it cannot be read.
using OpenContent = std::function<std::unique_ptr<ContentReader>(const std::string& path)>;

// Identifies the file at `path` by its content; a ".cue" sheet by its first data track's file,
// a ".m3u" playlist by its first disc (named relative to the playlist's folder, or in full).
// Never throws and never reports: a file that cannot be read, a folder named like a game, a
// truncated file, a sheet or playlist naming a missing file all give an empty system.
FileIdentity IdentifyGameFile(const std::string& path);
// The same, with every file read through `open`.
FileIdentity IdentifyGameFile(const std::string& path, const OpenContent& open);

}  // namespace valmora
