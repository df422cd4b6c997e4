#include "application.h"

#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <exception>

#include "core/message_sink.h"

namespace valmora {
namespace {

// How long a start waits for a system that reports no screen yet.
constexpr int kScreenWaitMilliseconds = 2000;

// A widget's first font looks for the screen under it among every screen and its siblings. A
// session that has just started (Wine's, for a program started with a file from the desktop)
// may still be reporting its monitors; the changes it has announced are taken in here, while
// no widget exists, rather than under a half-made window, and a start that finds no screen
// at all waits a while for the first.
void SettleScreens(const QGuiApplication& application) {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (!QGuiApplication::screens().isEmpty()) {
    return;
  }
  QEventLoop wait;
  QObject::connect(&application, &QGuiApplication::screenAdded, &wait, &QEventLoop::quit);
  QTimer::singleShot(kScreenWaitMilliseconds, &wait, &QEventLoop::quit);
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

Application::Application(int& argc, char** argv, MessageSink& messages)
    : QApplication(argc, argv), m_messages(messages) {
  SettleScreens(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    m_messages.ShowMessage(error.what(), MessageKind::Failure);
  }
  return false;
}

}  // namespace valmora
