#pragma once

#include <QApplication>

namespace valmora {

class MessageSink;

// The application object. An error raised while an event is handled is shown to the user
// and the event loop goes on, instead of ending the program. It is made before any widget, and
// its screens are known once it is: every widget takes its font's resolution from them as it
// is made.
class Application final : public QApplication {
 public:
  Application(int& argc, char** argv, MessageSink& messages);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  MessageSink& m_messages;
};

}  // namespace valmora
