#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace valmora {

enum class MessageKind { Information, Failure };

// A button that a message offers besides the one that closes it: its text, and what pressing
// it does, on the thread that shows the message.
struct MessageButton {
  std::string text;
  std::function<void()> press;
};

// Where the program shows its messages: a modal box with one OK button in the window, a line
// of text in console mode, a record of every text in tests.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text, MessageKind kind) = 0;
  // The same with buttons of its own; a sink that has no buttons shows the text alone, which
  // must then say all the user needs.
  virtual void ShowMessageWithButtons(const std::string& text, MessageKind kind,
                                      const std::vector<MessageButton>& /*buttons*/) {
    ShowMessage(text, kind);
  }
  // The same for a message that comes from another thread (an app that ended soon after its
  // start): a sink whose messages block or belong to one thread hands it over and returns.
  virtual void ShowMessageFromAnyThread(const std::string& text, MessageKind kind,
                                        const std::vector<MessageButton>& buttons) {
    ShowMessageWithButtons(text, kind, buttons);
  }
};

// Lets other threads reach a sink that its owner may take away at any moment: once taken
// away, their messages go nowhere.
class SinkRelay {
 public:
  void Attach(MessageSink* sink);
  void ShowMessage(const std::string& text, MessageKind kind,
                   const std::vector<MessageButton>& buttons = {});

 private:
  std::mutex m_mutex;
  MessageSink* m_sink = nullptr;
};

// Console mode: each message is a line, failures on standard error and the rest on standard
// output.
class ConsoleMessageSink final : public MessageSink {
 public:
  void ShowMessage(const std::string& text, MessageKind kind) override;
};

// Keeps every message, from any thread, for a sink that is not there yet: a program that
// shows a window only when it has something to say.
class KeptMessages final : public MessageSink {
 public:
  struct Message {
    std::string text;
    MessageKind kind;
  };

  void ShowMessage(const std::string& text, MessageKind kind) override;
  // The messages kept so far, which are no longer kept.
  std::vector<Message> Take();

 private:
  std::mutex m_mutex;
  std::vector<Message> m_messages;
};

}  // namespace valmora
