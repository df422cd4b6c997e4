#pragma once

#include <string>
#include <vector>

#include "core/message_sink.h"

namespace valmora::testing {

// Keeps every message it is shown, in order.
class RecordingSink final : public MessageSink {
 public:
  struct Shown {
    std::string text;
    MessageKind kind;
  };

  void ShowMessage(const std::string& text, MessageKind kind) override {
    shown.push_back({text, kind});
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& message : shown) {
      texts.push_back(message.text);
    }
    return texts;
  }

  std::vector<Shown> shown;
};

}  // namespace valmora::testing
