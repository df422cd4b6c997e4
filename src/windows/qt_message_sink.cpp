#include "qt_message_sink.h"

#include <QApplication>
#include <QMessageBox>

namespace valmora {

void QtMessageSink::ShowMessage(const std::string& text, MessageKind kind) {
  QMessageBox box(kind == MessageKind::Failure ? QMessageBox::Warning : QMessageBox::Information,
                  QApplication::applicationDisplayName(), QString::fromStdString(text),
                  QMessageBox::Ok, m_parent);
  box.exec();
}

}  // namespace valmora
