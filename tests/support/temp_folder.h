#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace valmora::testing {

// A unique folder under the system's temporary folder, removed with everything in it when the
// object goes. Paths it hands out are UTF-8 text, as the program uses them.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return m_path; }
  // The folder as UTF-8 text ending in the path delimiter, like the program's folder paths.
  std::string Text() const;
  // A path inside the folder, as UTF-8 text; `relative` uses "/" between its parts.
  std::string Join(std::string_view relative) const;

 private:
  std::filesystem::path m_path;
};

// Writes bytes as they are, creating the folders on the way.
void WriteFile(const std::string& path, std::string_view bytes);
// The whole file, byte for byte; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The whole file once it ends with `ending`, for a file that another process is still
// writing; as it is after ten seconds when it never does.
std::string ReadFileOnceItEndsWith(const std::string& path, std::string_view ending);

// A file placed where a cleaning may remove it: its path below the folder ("/" between parts),
// whether it was last written two minutes ago rather than now, and whether it is to stay.
struct PlacedFile {
  std::string path;
  bool old = false;
  bool stays = true;
};
// Writes each file beneath `folder`, with the time it says.
void PlaceFiles(const TempFolder& folder, const std::vector<PlacedFile>& files);
// The paths of the files whose presence beneath `folder` is not what they say.
std::vector<std::string> FilesNotAsPlaced(const TempFolder& folder,
                                          const std::vector<PlacedFile>& files);

// Every path beneath a folder, "/" between parts, with its kind: 'd'older, 'f'ile or 'l'ink.
// Throws when the folder or any folder beneath it cannot be read.
std::map<std::string, char> Tree(const std::filesystem::path& folder);

}  // namespace valmora::testing
