#include "repeated_start_guard.h"

namespace valmora {

bool RepeatedStartGuard::Allows(const std::string& app, const std::string& file,
                                Clock::time_point now) const {
  return m_app.empty() || app != m_app || file != m_file || now - m_started >= kRepeatWindow;
}

void RepeatedStartGuard::Started(const std::string& app, const std::string& file,
                                 Clock::time_point now) {
  m_app = app;
  m_file = file;
  m_started = now;
}

}  // namespace valmora
