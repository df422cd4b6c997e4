#include "recent_files_popup.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace valmora {
namespace {

constexpr int kFileRole = Qt::UserRole;
constexpr int kMostRowsShown = 12;

}  // namespace

RecentFilesPopup::RecentFilesPopup(QString remove_text, QString empty_text, QWidget* parent)
    : QFrame(parent, Qt::Popup),
      m_remove_text(std::move(remove_text)),
      m_empty_text(std::move(empty_text)) {
  setObjectName("recentFilesPopup");
  setFrameShape(QFrame::StyledPanel);
  fileList = new QListWidget(this);
  fileList->setObjectName("recentFileList");
  fileList->setFrameShape(QFrame::NoFrame);
  fileList->setUniformItemSizes(true);
  fileList->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(fileList);
  fileList->installEventFilter(this);
  connect(fileList, &QListWidget::itemClicked, this, &RecentFilesPopup::Choose);
  connect(fileList, &QListWidget::customContextMenuRequested, this, [this](const QPoint& where) {
    if (fileList->itemAt(where) == nullptr || fileList->currentItem()->data(kFileRole).isNull()) {
      return;
    }
    QMenu menu(this);
    menu.addAction(m_remove_text, this, &RecentFilesPopup::RemoveCurrent);
    menu.exec(fileList->viewport()->mapToGlobal(where));
  });
}

void RecentFilesPopup::ShowBelow(QWidget* anchor, const std::vector<QString>& files) {
  fileList->clear();
  const QBrush missing = palette().brush(QPalette::Disabled, QPalette::Text);
  for (const QString& file : files) {
    auto* item = new QListWidgetItem(file, fileList);
    item->setData(kFileRole, file);
    item->setToolTip(file);
    // Greyed but still selectable, so that it can be taken off the list.
    if (!QFileInfo(file).isFile()) {
      item->setForeground(missing);
    }
  }
  if (files.empty()) {
    ShowEmptyText();
  }
  fileList->setCurrentRow(0);
  const int rows = std::clamp(fileList->count(), 1, kMostRowsShown);
  resize(anchor->width(), fileList->sizeHintForRow(0) * rows + 2 * frameWidth() + 4);
  move(anchor->mapToGlobal(QPoint(0, anchor->height())));
  show();
  fileList->setFocus();
}

void RecentFilesPopup::ShowEmptyText() {
  auto* item = new QListWidgetItem(m_empty_text, fileList);
  item->setFlags(Qt::NoItemFlags);
}

bool RecentFilesPopup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fileList && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Choose(fileList->currentItem());
      return true;
    }
    if (key == Qt::Key_Delete) {
      RemoveCurrent();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void RecentFilesPopup::Choose(QListWidgetItem* item) {
  if (item == nullptr || item->data(kFileRole).isNull()) {
    return;
  }
  const QString file = item->data(kFileRole).toString();
  hide();
  emit chosen(file);
}

void RecentFilesPopup::RemoveCurrent() {
  QListWidgetItem* item = fileList->currentItem();
  if (item == nullptr || item->data(kFileRole).isNull()) {
    return;
  }
  const QString file = item->data(kFileRole).toString();
  delete item;
  if (fileList->count() == 0) {
    ShowEmptyText();
  }
  emit removed(file);
}

}  // namespace valmora
