#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/core.h"

namespace valmora::bench {

// A collector's catalog made up for the benchmarks, the same on every run: app records
// "Emulator N" with a parameter template and one or two tags, system records "System N"
// with two to four extensions. Every tenth system claims ".zip" and every tenth app serves
// "System 0" besides its own system, so that lookups give long lists as well as short ones.
// Nine files in ten lie in the record folder itself and the tenth in a subfolder.
inline constexpr const char* kSharedExtensionFile = "/roms/Game.ZIP";
inline constexpr const char* kSharedTag = "System 0";

// Writes the records beneath the data folder's "applist" and "syslist" folders.
void WriteCatalog(const std::filesystem::path& data_folder, int apps, int systems);
// Writes app records alone, tagged with the names of `systems` as WriteCatalog tags them with
// its own; none when it is empty.
void WriteApps(const std::filesystem::path& data_folder, int apps,
               const std::vector<std::string>& systems);

// The record `record` of an app named `app` that runs `program`, found by its full path, with
// the file as its one argument; it serves `system` besides every app's list, unless that is
// empty.
void WriteProgramApp(const std::filesystem::path& record, const std::string& app,
                     const std::filesystem::path& program, const std::string& system = {});

// A core object on the program folder `root` (the data folder "valmora" beside it), with the
// folder names start-up gives it and nothing loaded yet.
std::unique_ptr<Core> CoreOn(Platform& platform, const std::filesystem::path& root);

std::string CountText(long long count);  // "10,000"

}  // namespace valmora::bench
