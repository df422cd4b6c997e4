#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace valmora {

// A file name that says which disc of a game it holds, "Game (Disc 2 of 3) (USA).cue" read
// as its parts: the text before the parenthesis ("Game "), the disc's number (2), the number
// of discs when it is given (3, else 0), the text after the parenthesis (" (USA)") and the
// extension (".cue").
struct DiscName {
  std::string before;
  unsigned number = 0;
  unsigned total = 0;
  std::string after;
  std::string extension;

  // Whether both are discs of one game: they differ in their disc numbers alone, the words of
  // the parenthesis and the extension's letter case aside.
  bool SameGameAs(const DiscName& other) const;
  // The playlist's name for the game's discs: the name without the parenthesis, "Game (USA)",
  // with ".m3u"; empty when nothing would be left of the name.
  std::string PlaylistName() const;
};

// The parts of a name with "(Disc N)" or "(Disc N of M)", the word "Disc" and "of" in any
// letter case, the last such parenthesis when there are several; nothing for another name.
std::optional<DiscName> ReadDiscName(std::string_view file_name);

}  // namespace valmora
