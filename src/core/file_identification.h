#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game_file_identity.h"

namespace valmora {

// Whether an extension (".nes", lower case) is one that some system of the catalog claims.
using GameExtensionTest = std::function<bool(std::string_view extension)>;

// Archives and playlists: a file that may hold or point at a game whatever systems claim it.
bool MayHoldAGame(std::string_view file);

// What a file handed to Valmora is: as IdentifyGameFile tells, and for an archive, the one game
// file inside it (its name there in `game_file`) or an arcade set. Never fails: a file that
// cannot be read, or says nothing, is named by its extension alone.
FileIdentity IdentifyFile(const std::string& file, const GameExtensionTest& is_game_extension);

}  // namespace valmora
