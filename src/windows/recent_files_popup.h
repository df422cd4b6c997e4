#pragma once

#include <QFrame>
#include <QString>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace valmora {

// The files played last, newest first, dropped down below the file box. Files that no longer
// exist are greyed; any entry can be taken off the list (Delete, or the context menu). Enter
// or a click chooses an entry; Escape or a click elsewhere closes the list.
class RecentFilesPopup : public QFrame {
  Q_OBJECT

 public:
  // `remove_text` names the context menu's entry; `empty_text` stands in an empty list.
  RecentFilesPopup(QString remove_text, QString empty_text, QWidget* parent);

  // Shows `files` below `anchor`, as wide as it, the first one selected.
  void ShowBelow(QWidget* anchor, const std::vector<QString>& files);

 signals:
  void chosen(const QString& file);
  void removed(const QString& file);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(QListWidgetItem* item);
  void RemoveCurrent();
  void ShowEmptyText();

  QString m_remove_text;
  QString m_empty_text;
  QListWidget* fileList = nullptr;
};

}  // namespace valmora
