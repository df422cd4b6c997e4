#pragma once

#include <string>

namespace valmora {

class Platform;

// The name of the data folder that stands beside the program.
inline constexpr char kShippedDataFolderName[] = "valmora";

// The data folder a run uses.
struct DataFolderChoice {
  // The folder that holds it, ending in the path delimiter, and its own name.
  std::string root_folder;
  std::string name;
  // The data folder beside the program, which a user's own one is made from and follows;
  // empty when the run uses that folder itself.
  std::string shipped_folder;
};

// The data folder beside the program in `program_folder` (ending in the path delimiter) when
// it can be written, or when a file "portable" in it asks for it even so; otherwise the user's
// own, which a system-wide install gives each user. Where the system names no folder of the
// user's, the one beside the program, whose write failures the start then tells.
DataFolderChoice ChooseDataFolder(const Platform& platform, const std::string& program_folder);

}  // namespace valmora
