#include "qt_install_progress.h"

#include <QApplication>
#include <QProgressDialog>

#include "core/byte_size_text.h"

namespace valmora {
namespace {

// The bar counts thousandths, since a package's size does not fit the bar's int.
constexpr int kSteps = 1000;

}  // namespace

QtInstallProgress::QtInstallProgress(QWidget* parent) : m_parent(parent) {}

QtInstallProgress::~QtInstallProgress() = default;

void QtInstallProgress::Started(const std::string& package, uint64_t entries_total,
                                uint64_t bytes_total) {
  m_entries_total = entries_total;
  m_bytes_total = bytes_total;
  m_dialog = std::make_unique<QProgressDialog>(m_parent);
  m_dialog->setWindowTitle(QString::fromStdString(package));
  m_dialog->setWindowModality(Qt::ApplicationModal);
  // An installation cannot stop halfway without leaving a half-installed app behind.
  m_dialog->setCancelButton(nullptr);
  m_dialog->setMinimumDuration(500);
  m_dialog->setRange(0, kSteps);
  m_dialog->setValue(0);
}

void QtInstallProgress::Advanced(uint64_t entries_done, uint64_t bytes_done) {
  if (!m_dialog) {
    return;
  }
  const uint64_t done = m_bytes_total > 0     ? bytes_done * kSteps / m_bytes_total
                        : m_entries_total > 0 ? entries_done * kSteps / m_entries_total
                                              : 0;
  m_dialog->setLabelText(QStringLiteral("%1 / %2\n%3 / %4")
                             .arg(entries_done)
                             .arg(m_entries_total)
                             .arg(QString::fromStdString(ByteSizeText(bytes_done)),
                                  QString::fromStdString(ByteSizeText(m_bytes_total))));
  m_dialog->setValue(static_cast<int>(std::min<uint64_t>(done, kSteps - 1)));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtInstallProgress::Finished() {
  m_dialog.reset();
}

}  // namespace valmora
