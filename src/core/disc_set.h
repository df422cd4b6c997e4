#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_listing.h"

namespace valmora {

// The discs of one game, side by side in a folder, that a playlist would make one file: the
// emulators that take playlists change discs from it when the game asks for the next one.
struct DiscSet {
  // The playlist to write beside the discs, as a full path.
  std::string playlist;
  // The discs' file names in the order of their numbers: the playlist's lines.
  std::vector<std::string> discs;
};

// The set that the file `chosen` of `folder` belongs to, the folder's entries being `entries`:
// `chosen` is a file named as a disc (see ReadDiscName), at least one other file differs from
// it in the disc number alone, no two of them share a number, and nothing in the folder bears
// the playlist's name yet, in any letter case. Nothing otherwise.
std::optional<DiscSet> FindDiscSetAmong(const std::string& folder, std::string_view chosen,
                                        const std::vector<FolderEntry>& entries);
// The same for a file's full path, listing its folder only when its name is a disc's.
std::optional<DiscSet> FindDiscSet(const std::string& file);

// One line for each disc, its file name alone, so that the folder may move with the playlist.
std::string PlaylistText(const DiscSet& set);
// Writes the playlist in one step, as every file of Valmora is written; false with the
// system's reason when it could not.
bool WritePlaylist(const DiscSet& set, std::string& reason);

}  // namespace valmora
