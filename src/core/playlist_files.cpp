#include "core/playlist_files.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/text_compare.h"
#include "core/text_lines.h"

namespace valmora {
namespace {

using namespace std::string_view_literals;

// Playlists saved by Windows tools often begin with a byte order mark.
std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF"sv;
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

// The first word of a line, taken off it.
std::string_view TakeWord(std::string_view& line) {
  line = WithoutBlanksAround(line);
  const size_t end = std::min(line.find_first_of(" \t"), line.size());
  const std::string_view word = line.substr(0, end);
  line = WithoutBlanksAround(line.substr(end));
  return word;
}

// FILE "name with blanks.bin" BINARY, or FILE name.bin BINARY: the name without the type
// after it.
std::string FileName(std::string_view rest) {
  if (rest.starts_with('"')) {
    return std::string(rest.substr(1, rest.find('"', 1) - 1));
  }
  return std::string(WithoutBlanksAround(rest.substr(0, rest.find_last_of(" \t"))));
}

// A track's type, such as MODE2/2352: the sector size after the slash, and where the user
// data begins in it (after the header, and a mode 2 sector's subheader). Nothing for audio and
// for the sizes whose sectors hold no 2048 bytes of data.
std::optional<SectorLayout> DataLayout(std::string_view type) {
  const size_t slash = type.find('/');
  const std::string_view mode = type.substr(0, slash);
  if (slash == std::string_view::npos) {
    return std::nullopt;
  }
  const bool mode1 = SameAsciiIgnoringCase(mode, "MODE1");
  const std::string_view size = type.substr(slash + 1);
  if (size == "2048") {
    return SectorLayout{2048, 0};
  }
  if (size == "2352") {
    return SectorLayout{2352, mode1 ? 16u : 24u};
  }
  if (size == "2336" && !mode1) {
    return SectorLayout{2336, 8};
  }
  return std::nullopt;
}

// MM:SS:FF, at 75 frames (sectors) a second.
std::optional<uint64_t> SectorOfTime(std::string_view time) {
  uint64_t parts[3] = {};
  for (uint64_t& part : parts) {
    const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), part);
    if (error != std::errc() || end == time.data()) {
      return std::nullopt;
    }
    time.remove_prefix(static_cast<size_t>(end - time.data()));
    if (!time.empty() && time.front() == ':') {
      time.remove_prefix(1);
    }
  }
  if (!time.empty()) {
    return std::nullopt;
  }
  return (parts[0] * 60 + parts[1]) * 75 + parts[2];
}

// INDEX 01 begins the track; sheets write the number with its leading zero or without.
bool IsFirstIndex(std::string_view number) {
  return number == "01" || number == "1";
}

}  // namespace

std::string FirstPlaylistEntry(std::string_view text) {
  text = WithoutByteOrderMark(text);
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    if (!line.empty() && !line.starts_with('#')) {
      return std::string(line);
    }
  }
  return {};
}

std::optional<CueDataTrack> FirstCueDataTrack(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::string file;
  std::optional<SectorLayout> layout;
  while (!text.empty()) {
    std::string_view line = TakeLine(text);
    const std::string_view keyword = TakeWord(line);
    if (SameAsciiIgnoringCase(keyword, "FILE")) {
      file = FileName(line);
      layout.reset();
    } else if (SameAsciiIgnoringCase(keyword, "TRACK")) {
      TakeWord(line);
      layout = DataLayout(TakeWord(line));
    } else if (SameAsciiIgnoringCase(keyword, "INDEX") && layout && !file.empty() &&
               IsFirstIndex(TakeWord(line))) {
      // Sectors of the earlier tracks in the same file are counted in this track's size:
      // images keep all the tracks of one file in one size.
      const std::optional<uint64_t> sector = SectorOfTime(TakeWord(line));
      if (sector) {
        return CueDataTrack{file, *layout, *sector * layout->sector_size};
      }
    }
  }
  return std::nullopt;
}

}  // namespace valmora
