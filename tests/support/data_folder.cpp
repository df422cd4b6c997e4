#include "support/data_folder.h"

#include <filesystem>

#include "core/file_access.h"

namespace valmora::testing {

DataFolder::DataFolder() {
  platform.program_file_path = root.Join("valmora-launcher");
  for (const char* folder : {"app", "sys", "applist", "syslist"}) {
    std::filesystem::create_directories(root.path() / "valmora" / folder);
  }
}

TVLM& DataFolder::Start() {
  m_vlm = InitializeVLM(platform);
  m_vlm->SetMessageSink(messages);
  return *m_vlm;
}

std::unique_ptr<TVLM> DataFolder::StartOn(Platform& system) {
  auto vlm = CreateVLM(system, root.Text());
  vlm->LoadApps();
  vlm->SetMessageSink(messages);
  return vlm;
}

std::string DataFolder::Data(std::string_view relative) const {
  return root.Join("valmora/" + std::string(relative));
}

}  // namespace valmora::testing
