#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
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
    std::vector<MessageButton> buttons = {};
  };

  void ShowMessage(const std::string& text, MessageKind kind) override {
    shown.push_back({text, kind});
  }
  void ShowMessageWithButtons(const std::string& text, MessageKind kind,
                              const std::vector<MessageButton>& buttons) override {
    shown.push_back({text, kind, buttons});
  }
  // Kept aside until the test's thread takes them with WaitFromOtherThreads.
  void ShowMessageFromAnyThread(const std::string& text, MessageKind kind,
                                const std::vector<MessageButton>& buttons) override {
    const std::lock_guard lock(m_mutex);
    m_from_other_threads.push_back({text, kind, buttons});
    m_arrived.notify_all();
  }
  // The messages other threads sent, once there are `count` of them or `timeout` has passed.
  std::vector<Shown> WaitFromOtherThreads(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    m_arrived.wait_for(lock, timeout, [&] { return m_from_other_threads.size() >= count; });
    return m_from_other_threads;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& message : shown) {
      texts.push_back(message.text);
    }
    return texts;
  }

  std::vector<Shown> shown;

 private:
  std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::vector<Shown> m_from_other_threads;
};

}  // namespace valmora::testing
