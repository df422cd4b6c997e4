#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace valmora {

class Dialogs;
class Core;
class CategoryPicker;
struct AppFolderSetting;

// The app editor: adds, rewrites or deletes the app record named after `nameEdit`, then reloads
// the apps and closes with the OK result. The executable is chosen with a file dialog and the
// tags with the category picker.
class AppEditor : public QDialog {
  Q_OBJECT

 public:
  AppEditor(Core& core, Dialogs& dialogs, CategoryPicker& category_picker,
            QWidget* parent = nullptr);

  QLineEdit* nameEdit = nullptr;
  QLineEdit* executableEdit = nullptr;
  QLineEdit* folderEdit = nullptr;
  QLineEdit* webEdit = nullptr;
  QLineEdit* parametersEdit = nullptr;
  // The tags as typed: names separated by commas, see ReadTypedList.
  QLineEdit* tagsEdit = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ShowTexts();
  void ChooseExecutable();
  // The program that the boxes name, as a start would find it, where the file dialog opens;
  // empty while both boxes are.
  QString ProgramPath() const;
  void BrowseExecutable();
  void ShowTagsAsTheyMatch();
  void PickTags();
  void SaveApp();
  bool ConfirmDoubtfulRecord(const AppFolderSetting& folder, const std::string& executable);
  std::string RecordPath() const;
  void DeleteApp();

  Core& m_core;
  Dialogs& m_dialogs;
  CategoryPicker& m_category_picker;
  QLabel* nameLabel = nullptr;
  QLabel* executableLabel = nullptr;
  QLabel* folderLabel = nullptr;
  QLabel* webLabel = nullptr;
  QLabel* parametersLabel = nullptr;
  QLabel* tagsLabel = nullptr;
  QToolButton* chooseExecutableButton = nullptr;
  QToolButton* pickTagsButton = nullptr;
  QPushButton* addButton = nullptr;
  QPushButton* deleteButton = nullptr;
};

}  // namespace valmora
