#include <string>

#include "actions/package_extractor.h"
#include "actions/package_name.h"
#include "core/core.h"
#include "core/error_text.h"
#include "core/file_access.h"
#include "platform/platform.h"

namespace valmora {

bool Core::InstallApp(const std::string& FileName) {
  const std::string package = PackageName(FileName);
  const std::string quoted = '"' + package + '"';
  std::string reason;
  bool installed = false;
  if (FileName.empty()) {
    reason = Messages().Text(rsningunpaquete);
  } else {
    PackageExtraction extraction;
    extraction.archive = FileName;
    extraction.destination = PathFromUtf8(GetDataFolderPath());
    extraction.package = package;
    extraction.free_space = platform().FreeSpace(GetDataFolderPath());
    extraction.progress = m_install_progress;
    extraction.written_last = {AppListFolder(), SysListFolder()};
    try {
      installed = ExtractPackage(extraction, Messages(), reason);
    } catch (const std::exception& error) {
      // Out of memory or a path the system cannot convert: still one message, and no crash.
      reason = ErrorText(Messages(), error);
    }
  }
  if (installed) {
    ShowMessage(Messages().Format(rsparaminsappok, quoted), MessageKind::Information);
    return true;
  }
  // The user learns what went wrong and with which entry, not only that something did.
  ShowMessage(Messages().Format(rsparaminsapperr, quoted) + "\r\n" + reason, MessageKind::Failure);
  return false;
}

}  // namespace valmora
