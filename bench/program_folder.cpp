#include "program_folder.h"

#include <memory>

#include "core/core.h"
#include "generated_catalog.h"

namespace valmora::bench {

namespace fs = std::filesystem;

fs::path CopyProgram(const fs::path& program, const fs::path& root) {
  const fs::path data = root / "valmora";
  fs::create_directories(data / "applist");
  fs::create_directories(data / "syslist");
  fs::copy(program.parent_path() / "valmora" / "sys", data / "sys", fs::copy_options::recursive);
  fs::copy_file(program, root / program.filename());
  const fs::path watcher = program.parent_path() / "valmora-watcher";
  if (fs::exists(watcher)) {
    fs::copy_file(watcher, root / watcher.filename());
  }
  return root / program.filename();
}

std::vector<std::string> WriteStarterCatalog(const fs::path& root, const fs::path& starter_catalog,
                                             int apps, Platform& platform) {
  const fs::path data = root / "valmora";
  fs::copy(starter_catalog, data / "syslist", fs::copy_options::recursive);
  const std::unique_ptr<Core> core = CoreOn(platform, root);
  core->LoadSystems();
  std::vector<std::string> systems;
  core->ListSystems(systems);
  WriteApps(data, apps, systems);
  return systems;
}

}  // namespace valmora::bench
