#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace valmora {

// What a file handed to Valmora is, as far as its content tells.
struct FileIdentity {
  // The file whose extension names the systems that may play it: the file itself, the first
  // disc of a playlist, or the one game file inside an archive (its name there).
  std::string game_file;
  // The system the content names, as the starter catalog names it; empty when nothing says.
  std::string system;
};

// Whether an extension (".nes", lower case) is one that some system of the catalog claims.
using GameExtensionTest = std::function<bool(std::string_view extension)>;

// Archives and playlists: a file that may hold or point at a game whatever systems claim it.
bool MayHoldAGame(std::string_view file);

// Never fails: a file that cannot be read, or says nothing, is named by its extension alone.
FileIdentity IdentifyFile(const std::string& file, const GameExtensionTest& is_game_extension);

}  // namespace valmora
