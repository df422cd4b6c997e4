#include "core/game_file_identity.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "core/content_identity.h"
#include "core/content_with_head.h"
#include "core/disc_identity.h"
#include "core/file_access.h"
#include "core/file_content.h"
#include "core/file_name.h"
#include "core/playlist_files.h"

namespace valmora {
namespace {

// Playlists may name playlists; one that names itself, or a ring of them, ends here too.
constexpr int kMostNestedPlaylists = 8;

// The text at the start of a playlist or sheet, which are a few lines long.
std::string ListText(const std::string& path, const OpenContent& open) {
  const std::unique_ptr<ContentReader> content = open(path);
  return content ? content->Read(0, kContentHeadSize) : std::string();
}

// A name written in a playlist or sheet, which are relative to the folder of the file that
// names them unless written in full.
std::string NamedBeside(const std::string& list, const std::string& name) {
  const std::filesystem::path named = PathFromUtf8(name);
  if (named.is_absolute()) {
    return name;
  }
  return Utf8FromPath((PathFromUtf8(list).parent_path() / named).lexically_normal());
}

std::string IdentifyCueSheet(const std::string& path, const OpenContent& open) {
  const std::optional<CueDataTrack> track = FirstCueDataTrack(ListText(path, open));
  if (!track) {
    return {};
  }
  const std::unique_ptr<ContentReader> content = open(NamedBeside(path, track->file));
  if (!content) {
    return {};
  }
  ContentWithHead data(*content, track->start);
  return std::string(IdentifyDisc(data, track->layout));
}

std::string IdentifyOneFile(const std::string& path, const OpenContent& open) {
  if (HasExtension(path, ".cue")) {
    return IdentifyCueSheet(path, open);
  }
  const std::unique_ptr<ContentReader> content = open(path);
  return content ? IdentifyContent(*content, ExtensionOf(path)) : std::string();
}

}  // namespace

FileIdentity IdentifyGameFile(const std::string& path) {
  return IdentifyGameFile(path, OpenFileContent);
}

FileIdentity IdentifyGameFile(const std::string& path, const OpenContent& open) {
  // Names read from a playlist need not be valid UTF-8, which Windows paths refuse to convert.
  try {
    std::string file = path;
    for (int depth = 0; HasExtension(file, ".m3u"); ++depth) {
      const std::string entry =
          depth < kMostNestedPlaylists ? FirstPlaylistEntry(ListText(file, open)) : std::string();
      if (entry.empty()) {
        return {path, {}};
      }
      file = NamedBeside(file, entry);
      if (!IsExistingFile(file)) {
        return {path, {}};
      }
    }
    return {file, IdentifyOneFile(file, open)};
  } catch (const std::exception&) {
    return {path, {}};
  }
}

}  // namespace valmora
