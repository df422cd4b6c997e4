#pragma once

#include <sys/types.h>

#include <string>

namespace valmora::bench {

// An X server of our own (Xvfb), on the first free display, gone with the object.
class XServer {
 public:
  XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();
  // The DISPLAY value that reaches it (":5").
  const std::string& display() const { return m_display; }

 private:
  pid_t m_server = -1;
  std::string m_display;
};

}  // namespace valmora::bench
