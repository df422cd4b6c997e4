#pragma once

#include <QObject>

#include "core/message_sink.h"

class QWidget;

namespace valmora {

class Dialogs;

// A modal message box with one OK button (see ShowMessageBox), over the window the user works
// in or else over `parent`, shown through `dialogs`.
class QtMessageSink final : public MessageSink {
 public:
  explicit QtMessageSink(Dialogs& dialogs, QWidget* parent = nullptr)
      : m_dialogs(dialogs), m_parent(parent) {}
  void ShowMessage(const std::string& text, MessageKind kind) override;
  // The buttons stand beside a Close button; the one pressed does its part once the box is
  // closed.
  void ShowMessageWithButtons(const std::string& text, MessageKind kind,
                              const std::vector<MessageButton>& buttons) override;
  // The box is shown by the thread that made this sink, once its event loop comes to it; a
  // message still waiting when the sink goes is dropped.
  void ShowMessageFromAnyThread(const std::string& text, MessageKind kind,
                                const std::vector<MessageButton>& buttons) override;

 private:
  Dialogs& m_dialogs;
  QWidget* m_parent;
  // Lives in the thread that shows the boxes and takes the messages of other threads there.
  QObject m_receiver;
};

}  // namespace valmora
