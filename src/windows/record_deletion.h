#pragma once

#include <string>

#include "core/messages.h"

class QWidget;

namespace valmora {

class Core;
class Dialogs;

// Deletes an editor's record file once the user has said Yes to `question`, which names the
// record and its file; No keeps it. A file that is not there is told so without a question.
// True only when the file was deleted.
bool DeleteRecordAfterAsking(Core& core, Dialogs& dialogs, QWidget* editor, const std::string& name,
                             const std::string& path, MessageId question);

}  // namespace valmora
