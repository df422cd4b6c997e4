#pragma once

#include <QString>
#include <memory>

#include "core/install_progress.h"

class QProgressDialog;
class QWidget;

namespace valmora {

// The installation's progress in a window: entries and bytes done, shown only when the work
// lasts longer than about half a second. The installation runs on the window's thread, so
// each step lets the window repaint.
class QtInstallProgress final : public InstallProgress {
 public:
  explicit QtInstallProgress(QWidget* parent = nullptr);
  ~QtInstallProgress() override;

  void Started(const std::string& package, uint64_t entries_total, uint64_t bytes_total) override;
  void Advanced(uint64_t entries_done, uint64_t bytes_done) override;
  void Finished() override;

 private:
  QWidget* m_parent;
  std::unique_ptr<QProgressDialog> m_dialog;
  uint64_t m_entries_total = 0;
  uint64_t m_bytes_total = 0;
};

}  // namespace valmora
