#include "record_deletion.h"

#include <QString>

#include "core/core.h"
#include "core/file_access.h"
#include "core/record_editing.h"
#include "core/shown_text.h"
#include "dialogs.h"

namespace valmora {

bool DeleteRecordAfterAsking(Core& core, Dialogs& dialogs, QWidget* editor, const std::string& name,
                             const std::string& path, MessageId question) {
  if (IsExistingFile(path)) {
    const std::string asked = core.Messages().Format(question, {Quoted(name), Quoted(path)});
    if (!dialogs.AskYesNo(editor, QString::fromStdString(asked))) {
      return false;
    }
  }
  return DeleteRecord(core, path);
}

}  // namespace valmora
