// Finding installed emulators in laid-out folders: the search path, Flatpak and AppImage
// folders, RetroArch cores, and the places of Windows.

#include "core/emulator_finder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::TempFolder;
using testing::WriteFile;

EmulatorDefinition Definition(std::string name, std::vector<std::string> linux_programs,
                              std::vector<std::string> parameters = {"%1:s"}) {
  EmulatorDefinition definition;
  definition.name = std::move(name);
  definition.linux_programs = std::move(linux_programs);
  definition.parameters = std::move(parameters);
  definition.systems = {"Atari 2600"};
  definition.home_page = "https://example.org/";
  return definition;
}

// A definition of RetroArch cores only.
EmulatorDefinition Cores(std::string name, std::vector<std::string> cores) {
  EmulatorDefinition definition = Definition(std::move(name), {}, {});
  definition.retroarch_cores = std::move(cores);
  return definition;
}

// Fake emulators and cores beneath `root`: small scripts, as real ones would be program files.
void Programs(const TempFolder& root, std::initializer_list<std::string_view> paths) {
  for (const std::string_view path : paths) {
    WriteFile(root.Join(path), "#!/bin/sh\nexit 0\n");
  }
}

struct Where {
  std::string app_name;
  std::string folder;
  std::string executable;
  std::vector<std::string> parameters;
  bool operator==(const Where&) const = default;
};

std::vector<Where> Found(const std::vector<EmulatorDefinition>& definitions,
                         const EmulatorPlaces& places) {
  std::vector<Where> found;
  for (const FoundEmulator& emulator : FindEmulators(definitions, places)) {
    found.push_back({emulator.app_name, emulator.folder, emulator.executable, emulator.parameters});
  }
  return found;
}

TEST(FindEmulators, LooksInEachKindOfLinuxPlace) {
  TempFolder root;
  Programs(root, {"bin/mednafen", "bin/flatpak", "other/mednafen", "games/stella"});
  std::filesystem::create_directories(root.Join("flatpak/app/org.ppsspp.PPSSPP/current"));
  Programs(root, {"Applications/Ryujinx-1.1.9-x86_64.AppImage",
                  "Applications/Ryujinx-1.1.10-x86_64.AppImage", "Applications/ryujinx.png"});
  std::filesystem::last_write_time(
      root.Join("Applications/Ryujinx-1.1.9-x86_64.AppImage"),
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));

  EmulatorDefinition ppsspp = Definition("PPSSPP", {"ppsspp"}, {"--fullscreen", "%1:s"});
  ppsspp.flatpak_ids = {"org.ppsspp.PPSSPP"};
  EmulatorDefinition ryujinx = Definition("Ryujinx", {});
  ryujinx.appimages = {"ryujinx"};
  EmulatorDefinition missing = Definition("Missing", {"missing"});
  missing.flatpak_ids = {"org.example.Missing"};
  missing.appimages = {"Missing"};

  EmulatorPlaces places;
  places.program_folders = {root.Join("bin"), root.Join("other"), root.Join("games/")};
  places.flatpak_folders = {root.Join("flatpak/app")};
  places.appimage_folders = {root.Join("Applications")};
  const std::vector<Where> expected = {
      {"Mednafen", root.Join("bin/"), "mednafen", {"%1:s"}},
      {"Stella", root.Join("games/"), "stella", {"%1:s"}},
      {"PPSSPP",
       root.Join("bin/"),
       "flatpak",
       {"run", "org.ppsspp.PPSSPP", "--fullscreen", "%1:s"}},
      {"Ryujinx", root.Join("Applications/"), "Ryujinx-1.1.10-x86_64.AppImage", {"%1:s"}},
  };
  EXPECT_EQ(Found({Definition("Mednafen", {"mednafen"}), Definition("Stella", {"stella"}), ppsspp,
                   ryujinx, missing},
                  places),
            expected);
}

TEST(FindEmulators, FlatpakNeedsTheFlatpakProgram) {
  TempFolder root;
  std::filesystem::create_directories(root.Join("flatpak/app/org.ppsspp.PPSSPP"));
  EmulatorDefinition ppsspp = Definition("PPSSPP", {});
  ppsspp.flatpak_ids = {"org.ppsspp.PPSSPP"};
  EmulatorPlaces places;
  places.program_folders = {root.Join("bin")};
  places.flatpak_folders = {root.Join("flatpak/app")};
  EXPECT_EQ(Found({ppsspp}, places), std::vector<Where>{});
}

TEST(FindEmulators, EachInstalledCoreOfAFoundRetroArchIsAnApp) {
  TempFolder root;
  Programs(root, {"bin/retroarch", "cores/nestopia_libretro.so", "cores/unknown_libretro.so",
                  "later/genesis_plus_gx_libretro.so", "later/nestopia_libretro.so"});
  // What every core's app passes first comes from RetroArch's definition.
  EmulatorDefinition retroarch = Definition("RetroArch", {"retroarch"}, {});
  retroarch.core_parameters = {"--verbose"};
  const std::vector<EmulatorDefinition> definitions = {
      Cores("Nestopia", {"nestopia_libretro"}),
      Cores("Genesis Plus GX", {"genesis_plus_gx_wide_libretro", "genesis_plus_gx_libretro"}),
      Cores("Snes9x", {"snes9x_libretro"}), retroarch};

  EmulatorPlaces places;
  places.program_folders = {root.Join("bin")};
  places.retroarch_core_folders = {root.Join("cores"), root.Join("later")};
  const std::vector<Where> expected = {
      {"RetroArch", root.Join("bin/"), "retroarch", {}},
      {"RetroArch (Nestopia)",
       root.Join("bin/"),
       "retroarch",
       {"--verbose", "-L", root.Join("cores/nestopia_libretro.so"), "%1:s"}},
      {"RetroArch (Genesis Plus GX)",
       root.Join("bin/"),
       "retroarch",
       {"--verbose", "-L", root.Join("later/genesis_plus_gx_libretro.so"), "%1:s"}},
  };
  EXPECT_EQ(Found(definitions, places), expected);
  // The known emulators' list puts each core after the program that runs it.
  for (const FoundEmulator& emulator : FindEmulators(definitions, places)) {
    EXPECT_EQ(emulator.host, emulator.app_name == "RetroArch" ? "" : "RetroArch");
  }

  places.program_folders.clear();
  EXPECT_EQ(Found(definitions, places), std::vector<Where>{}) << "cores without RetroArch";
}

TEST(FindEmulators, WindowsPlacesIgnoreLetterCase) {
  TempFolder root;
  Programs(root, {"Program Files/Stella/STELLA.EXE", "Path/mGBA.exe", "Elsewhere/Dolphin.exe",
                  "RetroArch-Win64/retroarch.exe", "RetroArch-Win64/cores/nestopia_libretro.dll"});
  EmulatorDefinition stella = Definition("Stella", {"stella"});
  stella.windows_programs = {"Stella\\Stella.exe"};
  EmulatorDefinition mgba = Definition("mGBA", {"mgba"});
  mgba.windows_programs = {"mGBA\\mGBA.exe"};
  EmulatorDefinition dolphin = Definition("Dolphin", {"dolphin-emu"});
  dolphin.windows_programs = {"Dolphin\\Dolphin.exe"};
  EmulatorDefinition retroarch = Definition("RetroArch", {"retroarch"}, {});
  retroarch.windows_programs = {"RetroArch-Win64\\retroarch.exe"};
  EmulatorDefinition linux_only = Definition("Linux only", {"mgba.exe"});

  EmulatorPlaces places;
  places.naming = EmulatorPlaces::Naming::Windows;
  places.library_ending = ".dll";
  places.program_folders = {root.Join("Path")};
  places.install_folders = {root.Join("Program Files"), root.Text()};
  places.registered_programs = {{"dolphin.exe", root.Join("Elsewhere/Dolphin.exe")},
                                {"gone.exe", root.Join("Elsewhere/gone.exe")}};
  places.retroarch_core_folders = {root.Join("RetroArch-Win64/cores")};
  EmulatorDefinition gone = Definition("Gone", {});
  gone.windows_programs = {"Gone\\gone.exe"};
  const std::vector<Where> expected = {
      {"Stella", root.Join("Program Files/Stella/"), "STELLA.EXE", {"%1:s"}},
      {"mGBA", root.Join("Path/"), "mGBA.exe", {"%1:s"}},
      {"Dolphin", root.Join("Elsewhere/"), "Dolphin.exe", {"%1:s"}},
      {"RetroArch", root.Join("RetroArch-Win64/"), "retroarch.exe", {}},
      {"RetroArch (Nestopia)",
       root.Join("RetroArch-Win64/"),
       "retroarch.exe",
       {"-L", root.Join("RetroArch-Win64/cores/nestopia_libretro.dll"), "%1:s"}},
  };
  EXPECT_EQ(Found({stella, mgba, dolphin, retroarch, Cores("Nestopia", {"nestopia_libretro"}),
                   linux_only, gone},
                  places),
            expected);
}

}  // namespace
}  // namespace valmora
