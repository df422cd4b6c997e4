#include "core/remembered_choices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::DataFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::ReadFile;
using testing::WriteFile;

std::vector<std::string> Paths(const RememberedChoices& choices) {
  std::vector<std::string> paths;
  for (const PlayedFile& file : choices.Files()) {
    paths.push_back(file.file);
  }
  return paths;
}

std::vector<std::string> Defaults(const RememberedChoices& choices) {
  std::vector<std::string> defaults;
  for (const SystemDefault& entry : choices.Defaults()) {
    defaults.push_back(entry.system + " -> " + entry.app);
  }
  return defaults;
}

TEST(RememberedChoices, TextRoundTripKeepsPathsAsTheyAre) {
  RememberedChoices choices;
  choices.RecordPlay("/games/NES/a=b ñandú.nes", "Nintendo Entertainment System", "Mednafen",
                     1797550805);
  choices.RecordPlay("C:\\Roms\\tool.zip", "", "Unzip", 0);
  choices.SetDefaultApp("Sega Mega Drive", "Genesis Plus");
  const std::string text =
      "[File]\r\nPath=C:\\Roms\\tool.zip\r\nSystem=\r\nApp=Unzip\r\n"
      "Played=1970-01-01T00:00:00Z\r\n"
      "[File]\r\nPath=/games/NES/a=b ñandú.nes\r\nSystem=Nintendo Entertainment System\r\n"
      "App=Mednafen\r\nPlayed=2026-12-17T23:40:05Z\r\n"
      "[System]\r\nName=Nintendo Entertainment System\r\nApp=Mednafen\r\n"
      "[System]\r\nName=Sega Mega Drive\r\nApp=Genesis Plus\r\n";
  EXPECT_EQ(choices.ToText(), text);

  const RememberedChoices read = RememberedChoices::FromText(text);
  EXPECT_EQ(read.ToText(), text);
  const PlayedFile* played = read.FindFile("/games/NES/a=b ñandú.nes");
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->played, 1797550805);
  EXPECT_EQ(read.FindFile("/games/nes/a=b ñandú.nes"), nullptr);

  // A file edited by hand may have lost its CRs; the next write puts them back.
  std::string without_cr = text;
  std::erase(without_cr, '\r');
  EXPECT_EQ(RememberedChoices::FromText(without_cr).ToText(), text);
}

TEST(RememberedChoices, KeepsTheLastTwoHundredFilesNewestFirst) {
  RememberedChoices choices;
  for (int i = 0; i <= 200; ++i) {
    choices.RecordPlay("/games/" + std::to_string(i) + ".nes", "NES", "Emu", i);
  }
  ASSERT_EQ(choices.Files().size(), RememberedChoices::kMostFiles);
  EXPECT_EQ(choices.Files().front().file, "/games/200.nes");
  EXPECT_EQ(choices.Files().back().file, "/games/1.nes");
  EXPECT_EQ(choices.FindFile("/games/0.nes"), nullptr);

  // A longer list, as another version might keep, is cut the same way when read.
  const std::string longer = choices.ToText() + "[File]\r\nPath=/games/0.nes\r\nApp=Emu\r\n";
  EXPECT_EQ(RememberedChoices::FromText(longer).ToText(), choices.ToText());
}

TEST(RememberedChoices, AFilePlayedAgainMovesToTheFrontWithItsNewChoice) {
  RememberedChoices choices;
  choices.RecordPlay("/a.nes", "NES", "Emu A", 1);
  choices.RecordPlay("/b.nes", "NES", "Emu A", 2);
  choices.RecordPlay("/c.nes", "NES", "Emu A", 3);
  choices.RecordPlay("/a.nes", "Famicom", "Emu B", 4);
  EXPECT_THAT(Paths(choices), ElementsAre("/a.nes", "/c.nes", "/b.nes"));
  const PlayedFile& front = choices.Files().front();
  EXPECT_EQ(front.system + " " + front.app + " " + std::to_string(front.played), "Famicom Emu B 4");
  EXPECT_THAT(Defaults(choices), ElementsAre("NES -> Emu A", "Famicom -> Emu B"));

  EXPECT_TRUE(choices.ForgetFile("/c.nes"));
  EXPECT_FALSE(choices.ForgetFile("/c.nes"));
  EXPECT_THAT(Paths(choices), ElementsAre("/a.nes", "/b.nes"));
}

TEST(RememberedChoices, SystemsAppIsFoundAndReplacedIgnoringLetterCase) {
  RememberedChoices choices;
  choices.SetDefaultApp("Ñandú", "Bird");
  // No file: the play only makes the app the system's.
  choices.RecordPlay("", "ÑANDÚ", "Emu", 0);
  EXPECT_THAT(choices.Files(), IsEmpty());
  EXPECT_THAT(Defaults(choices), ElementsAre("ÑANDÚ -> Emu"));
  ASSERT_NE(choices.DefaultApp("ñandú"), nullptr);
  EXPECT_EQ(*choices.DefaultApp("ñandú"), "Emu");
  EXPECT_EQ(choices.DefaultApp("Ñandu"), nullptr);
  EXPECT_EQ(choices.DefaultApp("NES"), nullptr);
}

// A value ends at its line, so a line break would smuggle entries of its own into the file.
TEST(RememberedChoices, LineBreaksAreRefused) {
  const std::string smuggled = "\r\n[File]\r\nPath=/evil\r\nApp=Evil\r\n[System]\r\nName=Evil";
  struct Case {
    const char* name;
    std::string file;
    std::string system;
    std::string app;
  };
  const Case cases[] = {
      {"in the file", "/a.nes" + smuggled, "NES", "Emu"},
      {"in the system", "/a.nes", "NES" + smuggled, "Emu"},
      {"in the app", "/a.nes", "NES", "Emu\n[File]\nPath=/evil\nApp=Evil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RememberedChoices choices;
    choices.RecordPlay(c.file, c.system, c.app, 0);
    choices.SetDefaultApp(c.system, c.app);
    const RememberedChoices read = RememberedChoices::FromText(choices.ToText());
    EXPECT_THAT(read.Files(), IsEmpty());
    EXPECT_EQ(read.FindFile("/evil"), nullptr);
    EXPECT_EQ(read.DefaultApp("Evil"), nullptr);
    EXPECT_EQ(read.ToText(), choices.ToText());
  }
}

TEST(RememberedChoices, WhatItCannotMakeSenseOfIsLeftOut) {
  const RememberedChoices choices = RememberedChoices::FromText(
      "; a note\r\n"
      "Path=/before/any/section.nes\r\n"
      "[File]\r\nPath=/kept.nes\r\nRating=5\r\na line without a value\r\nSystem=NES\r\n"
      "App=Emu\r\nPlayed=yesterday\r\n"
      // A section of a later version: its keys are not the entry's before it.
      "[Favourite]\r\nPath=/favourite.nes\r\nApp=Other\r\n"
      "[File]\r\nPath=/without-app.nes\r\nSystem=NES\r\n"
      "[File]\r\nApp=Emu\r\n"
      "[System]\r\nApp=Emu\r\n"
      "[System]\r\nName=NES\r\n"
      "[System]\r\nName=SNES\r\nApp=Snes9x\r\n");
  ASSERT_THAT(Paths(choices), ElementsAre("/kept.nes"));
  const PlayedFile& kept = choices.Files().front();
  EXPECT_EQ(kept.system + " " + kept.app + " " + std::to_string(kept.played), "NES Emu 0");
  EXPECT_THAT(Defaults(choices), ElementsAre("SNES -> Snes9x"));
  EXPECT_THAT(RememberedChoices::FromText("").Files(), IsEmpty());
}

TEST(RememberedChoices, OfferedPlaylistsAreKeptNewestFirstAfterTheRest) {
  RememberedChoices choices;
  choices.RecordPlaylistOffer("/games/PS/Myst.m3u");
  choices.RecordPlaylistOffer("/games/PS/Riven (USA).m3u");
  choices.RecordPlaylistOffer("/games/PS/Myst.m3u");
  choices.RecordPlaylistOffer("/games/PS/Evil.m3u\r\n[DiscSet]\r\nPlaylist=/smuggled.m3u");
  choices.RecordPlay("/a.nes", "NES", "Emu", 0);
  const std::string text =
      "[File]\r\nPath=/a.nes\r\nSystem=NES\r\nApp=Emu\r\nPlayed=1970-01-01T00:00:00Z\r\n"
      "[System]\r\nName=NES\r\nApp=Emu\r\n"
      "[DiscSet]\r\nPlaylist=/games/PS/Myst.m3u\r\n"
      "[DiscSet]\r\nPlaylist=/games/PS/Riven (USA).m3u\r\n";
  EXPECT_EQ(choices.ToText(), text);
  const RememberedChoices read = RememberedChoices::FromText(text);
  EXPECT_EQ(read.ToText(), text);
  EXPECT_TRUE(read.WasPlaylistOffered("/games/PS/Riven (USA).m3u"));
  EXPECT_FALSE(read.WasPlaylistOffered("/games/ps/myst.m3u"));
  EXPECT_FALSE(read.WasPlaylistOffered("/smuggled.m3u"));

  // Bounded as the files played are; a section without its path is left out.
  RememberedChoices many;
  for (size_t i = 0; i <= RememberedChoices::kMostDiscSets; ++i) {
    many.RecordPlaylistOffer("/games/" + std::to_string(i) + ".m3u");
  }
  EXPECT_EQ(many.OfferedPlaylists().size(), RememberedChoices::kMostDiscSets);
  EXPECT_FALSE(many.WasPlaylistOffered("/games/0.m3u"));
  const std::string longer = many.ToText() + "[DiscSet]\r\nPlaylist=/games/0.m3u\r\n[DiscSet]\r\n";
  EXPECT_EQ(RememberedChoices::FromText(longer).ToText(), many.ToText());
}

TEST(UtcTimeText, WritesAndReadsSecondsSince1970) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {-1, "1969-12-31T23:59:59Z"},
      {951827696, "2000-02-29T12:34:56Z"},
      {1797550805, "2026-12-17T23:40:05Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UtcTimeText(c.seconds), c.text);
    EXPECT_EQ(ReadUtcTimeText(c.text), c.seconds);
  }
}

TEST(UtcTimeText, WhatIsNotSuchATimeReadsAsZero) {
  for (const char* text :
       {"", "yesterday", "2026-12-17T23:40:05", "2026-12-17 23:40:05Z", "2026-12-17T23:40:5Z",
        "+026-12-17T23:40:05Z", "2026-13-17T23:40:05Z", "2026-02-29T23:40:05Z",
        "2026-12-00T23:40:05Z", "2026-12-17T24:00:00Z", "2026-12-17T23:60:05Z",
        "2026-12-17T23:59:60Z", "2026-12-17T23:40:05Z "}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadUtcTimeText(text), 0);
  }
}

// Two Valmoras may play at the same time: each change starts from the file as it is now.
TEST(ChoicesFile, EachChangeKeepsWhatAnotherValmoraWroteMeanwhile) {
  DataFolder folder;
  Core& core = folder.Start();
  const std::string path = folder.Data("sys/choices.ini");
  const int64_t before = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  ASSERT_TRUE(core.RememberPlay("/a.nes", "NES", "Emu A"));
  RememberedChoices other = RememberedChoices::FromText(ReadFile(path));
  other.RecordPlay("/b.nes", "NES", "Emu B", 5);
  WriteFile(path, other.ToText());

  ASSERT_TRUE(core.SetDefaultApp("SNES", "Snes9x"));
  EXPECT_THAT(Paths(core.Choices()), ElementsAre("/b.nes", "/a.nes"));
  EXPECT_GE(core.Choices().Files().back().played, before);
  ASSERT_TRUE(core.ForgetFile("/b.nes"));
  EXPECT_EQ(ReadFile(path), core.Choices().ToText());
  EXPECT_THAT(Paths(core.Choices()), ElementsAre("/a.nes"));
  EXPECT_THAT(Defaults(core.Choices()), ElementsAre("NES -> Emu B", "SNES -> Snes9x"));
  EXPECT_THAT(folder.messages.shown, IsEmpty());

  core.LoadChoices();
  EXPECT_THAT(Paths(core.Choices()), ElementsAre("/a.nes"));
}

TEST(ChoicesFile, AFileThatCannotBeReplacedIsToldAndKeptAsItWas) {
  DataFolder folder;
  Core& core = folder.Start();
  const std::string path = folder.Data("sys/choices.ini");
  std::filesystem::create_directory(path);
  EXPECT_FALSE(core.RememberPlay("/a.nes", "NES", "Emu"));
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].kind, MessageKind::Failure);
  EXPECT_THAT(folder.messages.shown[0].text, HasSubstr("\"" + path + "\""));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace valmora
