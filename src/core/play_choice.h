#pragma once

#include <optional>
#include <string>
#include <vector>

namespace valmora {

class Core;

// Which system and app play a file, decided the same way in the window, for "-Play" and for a
// file opened from the desktop.
struct PlayChoice {
  // The systems that may play the file, as positions in the catalog's systems: what the systems
  // list shows for the file (see FindSystemsForFile).
  std::vector<size_t> systems;
  // The chosen one among them; nothing for the list of every app, where a file goes that no
  // system claims or that was last played from that list.
  std::optional<size_t> system;
  // The chosen app, one that the chosen system's list shows; empty when none is clear.
  std::string app;
  // Certain enough to play without asking: the file was played before with an app that is
  // still there, or its system is certain (remembered, named by the file's content, or the only
  // one that claims the extension) and has one app or an app last used for it.
  bool settled = false;
};

// The system: the one the file was last played under; else the one its content names; else one
// that a folder of the file's path names, its full name or its name without the maker's word ("Mega
// Drive" for "Sega Mega Drive"), the nearest folder first; else the first that has apps. The app:
// the one the file was last played with; else the one last used for that system; else the system's
// only app. Records renamed or deleted since are passed over.
PlayChoice ChoosePlay(const Core& core, const std::string& file);

// The first of `systems` (positions in the catalog's systems) that an app serves, or the
// first of them when none is; nothing when there are none.
std::optional<size_t> FirstSystemWithApps(const Core& core, const std::vector<size_t>& systems);

}  // namespace valmora
