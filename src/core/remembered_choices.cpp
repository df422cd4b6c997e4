#include "remembered_choices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "text_compare.h"

namespace valmora {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The next line without its line break; `text` keeps what follows.
std::string_view TakeLine(std::string_view& text) {
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  return line;
}

void AppendValue(std::string& text, std::string_view key, std::string_view value) {
  text += key;
  text += '=';
  text += value;
  text += kLineBreak;
}

int ReadNumber(std::string_view digits) {
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      return -1;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string UtcTimeText(int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds time{std::chrono::seconds(seconds)};
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(time - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

int64_t ReadUtcTimeText(std::string_view text) {
  using namespace std::chrono;
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return 0;
  }
  const int fields[] = {ReadNumber(text.substr(0, 4)),  ReadNumber(text.substr(5, 2)),
                        ReadNumber(text.substr(8, 2)),  ReadNumber(text.substr(11, 2)),
                        ReadNumber(text.substr(14, 2)), ReadNumber(text.substr(17, 2))};
  if (std::ranges::any_of(fields, [](int field) { return field < 0; }) || fields[3] > 23 ||
      fields[4] > 59 || fields[5] > 59) {
    return 0;
  }
  const year_month_day date{year(fields[0]), month(static_cast<unsigned>(fields[1])),
                            day(static_cast<unsigned>(fields[2]))};
  if (!date.ok()) {
    return 0;
  }
  const sys_seconds time =
      sys_days(date) + hours(fields[3]) + minutes(fields[4]) + seconds(fields[5]);
  return time.time_since_epoch().count();
}

RememberedChoices RememberedChoices::FromText(std::string_view text) {
  RememberedChoices choices;
  enum class Section { None, File, System, DiscSet } section = Section::None;
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    if (line == "[File]") {
      section = Section::File;
      choices.m_files.emplace_back();
      continue;
    }
    if (line == "[System]") {
      section = Section::System;
      choices.m_defaults.emplace_back();
      continue;
    }
    if (line == "[DiscSet]") {
      section = Section::DiscSet;
      choices.m_offered_playlists.emplace_back();
      continue;
    }
    const size_t equals = line.find('=');
    if (line.starts_with('[') || equals == std::string_view::npos) {
      // A section of a later version, or a line without a value, says nothing of ours.
      section = line.starts_with('[') ? Section::None : section;
      continue;
    }
    const std::string_view key = line.substr(0, equals);
    const std::string value(line.substr(equals + 1));
    if (section == Section::File) {
      PlayedFile& file = choices.m_files.back();
      if (key == "Path") {
        file.file = value;
      } else if (key == "System") {
        file.system = value;
      } else if (key == "App") {
        file.app = value;
      } else if (key == "Played") {
        file.played = ReadUtcTimeText(value);
      }
    } else if (section == Section::System) {
      SystemDefault& system = choices.m_defaults.back();
      if (key == "Name") {
        system.system = value;
      } else if (key == "App") {
        system.app = value;
      }
    } else if (section == Section::DiscSet && key == "Playlist") {
      choices.m_offered_playlists.back() = value;
    }
  }
  std::erase_if(choices.m_files,
                [](const PlayedFile& file) { return file.file.empty() || file.app.empty(); });
  std::erase_if(choices.m_defaults, [](const SystemDefault& system) {
    return system.system.empty() || system.app.empty();
  });
  std::erase(choices.m_offered_playlists, std::string());
  if (choices.m_files.size() > kMostFiles) {
    choices.m_files.resize(kMostFiles);
  }
  if (choices.m_offered_playlists.size() > kMostDiscSets) {
    choices.m_offered_playlists.resize(kMostDiscSets);
  }
  return choices;
}

std::string RememberedChoices::ToText() const {
  std::string text;
  for (const PlayedFile& file : m_files) {
    text += "[File]";
    text += kLineBreak;
    AppendValue(text, "Path", file.file);
    AppendValue(text, "System", file.system);
    AppendValue(text, "App", file.app);
    AppendValue(text, "Played", UtcTimeText(file.played));
  }
  for (const SystemDefault& system : m_defaults) {
    text += "[System]";
    text += kLineBreak;
    AppendValue(text, "Name", system.system);
    AppendValue(text, "App", system.app);
  }
  for (const std::string& playlist : m_offered_playlists) {
    text += "[DiscSet]";
    text += kLineBreak;
    AppendValue(text, "Playlist", playlist);
  }
  return text;
}

const PlayedFile* RememberedChoices::FindFile(std::string_view file) const {
  const auto found =
      std::ranges::find_if(m_files, [&](const PlayedFile& played) { return played.file == file; });
  return found == m_files.end() ? nullptr : &*found;
}

const std::string* RememberedChoices::DefaultApp(std::string_view system) const {
  const auto found = std::ranges::find_if(m_defaults, [&](const SystemDefault& entry) {
    return SameTextIgnoringCase(entry.system, system);
  });
  return found == m_defaults.end() ? nullptr : &found->app;
}

void RememberedChoices::RecordPlay(const std::string& file, const std::string& system,
                                   const std::string& app, int64_t when) {
  if (app.empty() || HasLineBreak(app) || HasLineBreak(system)) {
    return;
  }
  if (!file.empty() && !HasLineBreak(file)) {
    ForgetFile(file);
    m_files.insert(m_files.begin(), PlayedFile{file, system, app, when});
    if (m_files.size() > kMostFiles) {
      m_files.resize(kMostFiles);
    }
  }
  if (!system.empty()) {
    SetDefaultApp(system, app);
  }
}

void RememberedChoices::SetDefaultApp(const std::string& system, const std::string& app) {
  if (system.empty() || app.empty() || HasLineBreak(system) || HasLineBreak(app)) {
    return;
  }
  std::erase_if(m_defaults, [&](const SystemDefault& entry) {
    return SameTextIgnoringCase(entry.system, system);
  });
  m_defaults.push_back({system, app});
}

bool RememberedChoices::ForgetFile(std::string_view file) {
  return std::erase_if(m_files, [&](const PlayedFile& played) { return played.file == file; }) > 0;
}

bool RememberedChoices::WasPlaylistOffered(std::string_view playlist) const {
  return std::ranges::find(m_offered_playlists, playlist) != m_offered_playlists.end();
}

void RememberedChoices::RecordPlaylistOffer(const std::string& playlist) {
  if (playlist.empty() || HasLineBreak(playlist)) {
    return;
  }
  std::erase(m_offered_playlists, playlist);
  m_offered_playlists.insert(m_offered_playlists.begin(), playlist);
  if (m_offered_playlists.size() > kMostDiscSets) {
    m_offered_playlists.resize(kMostDiscSets);
  }
}

}  // namespace valmora
