#include "message_sink.h"

#include <cstdio>

namespace valmora {

void ConsoleMessageSink::ShowMessage(const std::string& text, MessageKind kind) {
  std::FILE* stream = kind == MessageKind::Failure ? stderr : stdout;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace valmora
