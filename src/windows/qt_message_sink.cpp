#include "qt_message_sink.h"

#include "message_box.h"
#include "windows/dialogs.h"

namespace valmora {

namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
  return kind == MessageKind::Failure ? QMessageBox::Warning : QMessageBox::Information;
}

}  // namespace

void QtMessageSink::ShowMessage(const std::string& text, MessageKind kind) {
  ShowMessageBox(m_dialogs, m_parent, IconOf(kind), QString::fromStdString(text), QMessageBox::Ok,
                 QMessageBox::Ok);
}

void QtMessageSink::ShowMessageWithButtons(const std::string& text, MessageKind kind,
                                           const std::vector<MessageButton>& buttons) {
  if (buttons.empty()) {
    ShowMessage(text, kind);
    return;
  }
  QStringList labels;
  for (const MessageButton& button : buttons) {
    labels.append(QString::fromStdString(button.text));
  }
  const std::optional<size_t> pressed = ShowMessageBoxWithButtons(
      m_dialogs, m_parent, IconOf(kind), QString::fromStdString(text), labels);
  if (pressed) {
    buttons[*pressed].press();
  }
}

void QtMessageSink::ShowMessageFromAnyThread(const std::string& text, MessageKind kind,
                                             const std::vector<MessageButton>& buttons) {
  QMetaObject::invokeMethod(
      &m_receiver, [this, text, kind, buttons] { ShowMessageWithButtons(text, kind, buttons); },
      Qt::QueuedConnection);
}

}  // namespace valmora
