#pragma once

#include <string>

namespace valmora {

enum class MessageKind { Information, Failure };

// Where the program shows its messages: a modal box with one OK button in the window, a line
// of text in console mode, a record of every text in tests.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text, MessageKind kind) = 0;
};

// Console mode: each message is a line, failures on standard error and the rest on standard
// output.
class ConsoleMessageSink final : public MessageSink {
 public:
  void ShowMessage(const std::string& text, MessageKind kind) override;
};

}  // namespace valmora
