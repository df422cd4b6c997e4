#include "generated_catalog.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

namespace valmora::bench {
namespace {

namespace fs = std::filesystem;

fs::path RecordPath(const fs::path& folder, const char* stem, int i) {
  const fs::path place = i % 10 == 9 ? folder / ("group " + std::to_string(i / 1000)) : folder;
  return place / (stem + std::to_string(i) + ".ini");
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// Tags drawn in turn from `systems`; every tenth app also serves the first system, spelled in
// another letter case now and then, since tags are matched ignoring it.
std::string AppText(int i, const std::vector<std::string>& systems) {
  std::string tags;
  if (!systems.empty()) {
    const size_t own = static_cast<size_t>(i) % systems.size();
    tags = "\"" + systems[own] + "\"";
    if (i % 10 == 0 && own != 0) {
      std::string shared = systems.front();
      if (i % 20 == 0) {
        std::ranges::transform(shared, shared.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      }
      tags += ",\"" + shared + "\"";
    }
  }
  const std::string n = std::to_string(i);
  return "[VLM]\r\nAppName=Emulator " + n + "\r\nAppFolder=emulator" + n +
         "\r\nAppFolderFullPath=False\r\nAppExecutable=emulator\r\nAppWeb=https://example.org/" +
         "emulator" + n + "\r\nAppParameters=-fullscreen,-rom,%1:s\r\nAppTags=" + tags + "\r\n";
}

std::string SystemText(int i) {
  const std::string n = std::to_string(i);
  std::string extensions = ".s" + n + ",.S" + n + "b";
  if (i % 10 == 0) {
    extensions += ",.zip";
  }
  if (i % 3 == 0) {
    extensions += ",.ROM";
  }
  return "[VLM]\r\nSysName=System " + n + "\r\nSysExtensions=" + extensions + "\r\n";
}

}  // namespace

void WriteApps(const fs::path& data_folder, int apps, const std::vector<std::string>& systems) {
  for (int i = 0; i < apps; ++i) {
    Write(RecordPath(data_folder / "applist", "emulator-", i), AppText(i, systems));
  }
}

void WriteCatalog(const fs::path& data_folder, int apps, int systems) {
  std::vector<std::string> names;
  for (int i = 0; i < systems; ++i) {
    names.push_back("System " + std::to_string(i));
  }
  WriteApps(data_folder, apps, names);
  for (int i = 0; i < systems; ++i) {
    Write(RecordPath(data_folder / "syslist", "system-", i), SystemText(i));
  }
}

void WriteProgramApp(const fs::path& record, const std::string& app, const fs::path& program,
                     const std::string& system) {
  std::string text = "[VLM]\r\nAppName=" + app + "\r\nAppFolder=" + program.parent_path().string() +
                     "\r\nAppFolderFullPath=True\r\nAppExecutable=" + program.filename().string() +
                     "\r\nAppParameters=%1:s\r\n";
  if (!system.empty()) {
    text += "AppTags=\"" + system + "\"\r\n";
  }
  Write(record, text);
}

std::unique_ptr<Core> CoreOn(Platform& platform, const fs::path& root) {
  return CreateCore(platform, root.string() + "/");
}

std::string CountText(long long count) {
  const std::string digits = std::to_string(count);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      text += ',';
    }
    text += digits[i];
  }
  return text;
}

}  // namespace valmora::bench
