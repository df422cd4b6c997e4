#include "message_sink.h"

#include <cstdio>
#include <utility>

namespace valmora {

void ConsoleMessageSink::ShowMessage(const std::string& text, MessageKind kind) {
  std::FILE* stream = kind == MessageKind::Failure ? stderr : stdout;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

void SinkRelay::Attach(MessageSink* sink) {
  const std::lock_guard lock(m_mutex);
  m_sink = sink;
}

void SinkRelay::ShowMessage(const std::string& text, MessageKind kind,
                            const std::vector<MessageButton>& buttons) {
  const std::lock_guard lock(m_mutex);
  if (m_sink != nullptr) {
    m_sink->ShowMessageFromAnyThread(text, kind, buttons);
  }
}

void KeptMessages::ShowMessage(const std::string& text, MessageKind kind) {
  const std::lock_guard lock(m_mutex);
  m_messages.push_back({text, kind});
}

std::vector<KeptMessages::Message> KeptMessages::Take() {
  const std::lock_guard lock(m_mutex);
  return std::exchange(m_messages, {});
}

}  // namespace valmora
