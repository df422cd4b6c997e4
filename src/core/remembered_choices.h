#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace valmora {

// One file as it was last played: under which system (empty for every app's list), with
// which app, and when, in seconds since 1970 (UTC).
struct PlayedFile {
  std::string file;
  std::string system;
  std::string app;
  int64_t played = 0;
};

// The app last used for a system: the one a file of that system gets when nothing else says.
struct SystemDefault {
  std::string system;
  std::string app;
};

// What Valmora remembers of the user's choices: the last files played, newest first, each
// system's app, and the sets of discs whose playlist it has offered to write, newest first. It
// lives in a file of Valmora's own beside the settings, never in a record, and names systems and
// apps by name alone, so that a record renamed or deleted is simply no longer chosen.
//
// The file is text with CRLF line ends, one section for each entry, in order:
//
//   [File]                                [System]
//   Path=/home/ana/Games/NES/Zelda.nes    Name=Nintendo Entertainment System
//   System=Nintendo Entertainment System  App=Mednafen
//   App=Mednafen                          [DiscSet]
//   Played=2026-12-17T23:40:05Z           Playlist=/home/ana/Games/PS/Riven.m3u
//
// A value runs to the end of its line, so a path may hold any character but a line break.
class RememberedChoices {
 public:
  // How many played files are kept; the oldest go first.
  static constexpr size_t kMostFiles = 200;
  // How many offered playlists are kept; the oldest go first.
  static constexpr size_t kMostDiscSets = 200;

  // Reads the text as written by ToText; entries it cannot make sense of are left out.
  static RememberedChoices FromText(std::string_view text);
  std::string ToText() const;

  const std::vector<PlayedFile>& Files() const { return m_files; }
  const std::vector<SystemDefault>& Defaults() const { return m_defaults; }
  // The playlists offered, each the path of the playlist that a set of discs would have.
  const std::vector<std::string>& OfferedPlaylists() const { return m_offered_playlists; }

  // The file as last played, or null. Paths compare as they are written.
  const PlayedFile* FindFile(std::string_view file) const;
  // The app last used for the system, ignoring letter case as tags do, or null.
  const std::string* DefaultApp(std::string_view system) const;

  // The file played now: first among the files, and its app the system's. An empty file
  // only makes the app the system's; an empty system only remembers the file.
  void RecordPlay(const std::string& file, const std::string& system, const std::string& app,
                  int64_t when);
  void SetDefaultApp(const std::string& system, const std::string& app);
  // False when the file was not remembered.
  bool ForgetFile(std::string_view file);

  // A set of discs is offered its playlist once: paths compare as they are written.
  bool WasPlaylistOffered(std::string_view playlist) const;
  void RecordPlaylistOffer(const std::string& playlist);

 private:
  std::vector<PlayedFile> m_files;
  std::vector<SystemDefault> m_defaults;
  std::vector<std::string> m_offered_playlists;
};

// "2026-12-17T23:40:05Z" for a time in seconds since 1970, and back; nothing readable gives 0.
std::string UtcTimeText(int64_t seconds);
int64_t ReadUtcTimeText(std::string_view text);

}  // namespace valmora
