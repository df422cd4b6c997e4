#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace valmora {

class Core;
class Dialogs;

// The system editor: adds, rewrites or deletes the system record named after `nameEdit`, then
// reloads the systems and closes with the OK result.
class SystemEditor : public QDialog {
  Q_OBJECT

 public:
  SystemEditor(Core& core, Dialogs& dialogs, QWidget* parent = nullptr);

  QLineEdit* nameEdit = nullptr;
  QLineEdit* extensionsEdit = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowTexts();
  void ShowExtensionsAsStored();
  void SaveSystem();
  std::string RecordPath() const;
  void DeleteSystem();

  Core& m_core;
  Dialogs& m_dialogs;
  QLabel* nameLabel = nullptr;
  QLabel* extensionsLabel = nullptr;
  QPushButton* addButton = nullptr;
  QPushButton* deleteButton = nullptr;
};

}  // namespace valmora
