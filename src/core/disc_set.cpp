#include "disc_set.h"

#include <algorithm>
#include <utility>

#include "disc_name.h"
#include "file_access.h"
#include "platform/file_replace.h"
#include "text_compare.h"

namespace valmora {

std::optional<DiscSet> FindDiscSetAmong(const std::string& folder, std::string_view chosen,
                                        const std::vector<FolderEntry>& entries) {
  const std::optional<DiscName> chosen_disc = ReadDiscName(chosen);
  if (!chosen_disc) {
    return std::nullopt;
  }
  const std::string playlist = chosen_disc->PlaylistName();
  bool chosen_is_there = false;
  std::vector<std::pair<unsigned, std::string>> discs;
  for (const FolderEntry& entry : entries) {
    // A playlist already there is the user's, whatever it holds.
    if (!playlist.empty() && SameTextIgnoringCase(entry.name, playlist)) {
      return std::nullopt;
    }
    if (entry.is_folder) {
      continue;
    }
    chosen_is_there = chosen_is_there || entry.name == chosen;
    const std::optional<DiscName> disc = ReadDiscName(entry.name);
    if (disc && disc->SameGameAs(*chosen_disc)) {
      discs.emplace_back(disc->number, entry.name);
    }
  }
  std::ranges::sort(discs);
  // Two files for one disc leave the order to the user.
  const bool numbers_repeat = std::ranges::adjacent_find(discs, [](const auto& a, const auto& b) {
                                return a.first == b.first;
                              }) != discs.end();
  if (playlist.empty() || !chosen_is_there || discs.size() < 2 || numbers_repeat) {
    return std::nullopt;
  }
  DiscSet set{WithDelimiter(folder) + playlist, {}};
  for (auto& [number, name] : discs) {
    set.discs.push_back(std::move(name));
  }
  return set;
}

std::optional<DiscSet> FindDiscSet(const std::string& file) {
  const std::filesystem::path path = PathFromUtf8(file);
  const std::string name = Utf8FromPath(path.filename());
  if (!ReadDiscName(name)) {
    return std::nullopt;
  }
  const std::string folder = Utf8FromPath(path.parent_path());
  return FindDiscSetAmong(folder, name, ListFolder(folder));
}

// Line feeds alone, as playlists are written on every system: a reader that splits lines at
// line feeds only would take a carriage return for the last letter of the disc's file name.
std::string PlaylistText(const DiscSet& set) {
  std::string text;
  for (const std::string& disc : set.discs) {
    text += disc;
    text += '\n';
  }
  return text;
}

bool WritePlaylist(const DiscSet& set, std::string& reason) {
  return ReplaceFileContents(PathFromUtf8(set.playlist), PlaylistText(set), reason);
}

}  // namespace valmora
