#include "console_install_progress.h"

#include <algorithm>

#include "byte_size_text.h"
#include "platform/terminal.h"

namespace valmora {

ConsoleInstallProgress::ConsoleInstallProgress()
    : ConsoleInstallProgress(stderr, StandardErrorIsTerminal(), std::chrono::milliseconds(500)) {}

ConsoleInstallProgress::ConsoleInstallProgress(std::FILE* stream, bool shown,
                                               std::chrono::milliseconds delay)
    : m_stream(stream), m_shown(shown), m_delay(delay) {}

void ConsoleInstallProgress::Started(const std::string& package, uint64_t entries_total,
                                     uint64_t bytes_total) {
  m_start = std::chrono::steady_clock::now();
  m_package = package;
  m_entries_total = entries_total;
  m_bytes_total = bytes_total;
  m_drawn_width = 0;
}

void ConsoleInstallProgress::Advanced(uint64_t entries_done, uint64_t bytes_done) {
  if (!m_shown || std::chrono::steady_clock::now() - m_start < m_delay) {
    return;
  }
  // Figures only, so the line needs no translation.
  const uint64_t percent = m_bytes_total > 0
                               ? bytes_done * 100 / m_bytes_total
                               : (m_entries_total > 0 ? entries_done * 100 / m_entries_total : 100);
  std::string line = '"' + m_package + "\" " + std::to_string(percent) + "% (" +
                     std::to_string(entries_done) + '/' + std::to_string(m_entries_total) + ", " +
                     ByteSizeText(bytes_done) + " / " + ByteSizeText(m_bytes_total) + ')';
  const size_t width = line.size();
  // Spaces wipe what a longer earlier line left behind.
  if (width < m_drawn_width) {
    line.append(m_drawn_width - width, ' ');
  }
  std::fputc('\r', m_stream);
  std::fwrite(line.data(), 1, line.size(), m_stream);
  std::fflush(m_stream);
  m_drawn_width = std::max(m_drawn_width, width);
}

void ConsoleInstallProgress::Finished() {
  if (m_drawn_width == 0) {
    return;
  }
  std::fputc('\r', m_stream);
  for (size_t i = 0; i < m_drawn_width; ++i) {
    std::fputc(' ', m_stream);
  }
  std::fputc('\r', m_stream);
  std::fflush(m_stream);
  m_drawn_width = 0;
}

}  // namespace valmora
