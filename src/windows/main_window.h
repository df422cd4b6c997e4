#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "core/disc_set.h"
#include "core/messages.h"
#include "core/repeated_start_guard.h"
#include "listed_app_problems.h"
#include "png_picture.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;

namespace valmora {

class Dialogs;
class Core;
class AppEditor;
class CategoryPicker;
class HeaderBand;
class NoticeBar;
class SystemEditor;
class EmulatorPicker;
class RecentFilesPopup;

// The main window: the catalog's systems and apps for the chosen file. Its lists are rebuilt
// from the catalog on every event that changes them; the last entry of each has a meaning of
// its own (every app; the emulators known for the system).
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The controls alone, with nothing in them: made while the catalog is still being read, so
  // that showing the window once it is read takes only filling them. Start fills them.
  explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
  // Made and started at once.
  MainWindow(Core& core, Dialogs& dialogs, QString file_argument, QWidget* parent = nullptr);

  // Fills the controls from the started core. `file_argument` is the program's first argument,
  // put into the file box when the window is first shown.
  void Start(Core& core, QString file_argument);

  // The editors are created after the main window; it opens them from its buttons.
  void SetEditors(AppEditor& app_editor, SystemEditor& system_editor);
  // Makes the category picker and both editors as windows of this one, and sets them.
  struct Editors {
    CategoryPicker* category_picker;
    AppEditor* app_editor;
    SystemEditor* system_editor;
  };
  Editors MakeEditors();

  void FillAppList();
  void FillSystemList();

  // What the user should know before using the shown window, told in its notice band: a data
  // folder that cannot be written, or else what the first start's search for emulators added,
  // which the lists then show; and the record files that the catalog left out.
  void ShowStartNotices();

 protected:
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls, with the header picture's decoding when it has started.
  MainWindow(Dialogs& dialogs, std::future<PngPicture> header_picture, QWidget* parent);

  void SetUpContents();
  // Tells in the notice band, after `other_notice` when there is one, the record files that the
  // last load of the catalog left out; the band shows a failure when either is one.
  void TellLeftOutRecords(const std::string& other_notice, bool other_is_failure = false);
  void ShowFileArgument();
  void OpenDroppedFiles(const QStringList& files);
  // Chooses the file, or installs it when it is a package and the user says so: a file from
  // outside the window (the command line, a drop, a later start), made a full path first.
  void OpenFile(const QString& file);
  // Puts the file into the file box and shows its choice, also when it is there already.
  void ChooseFileToPlay(const QString& file);
  // The systems that claim the file, the one and the app that play it selected, and the apps
  // list ready for Enter; every system when there is no file.
  void ShowChoiceForFile(const QString& file);
  // Offers in the notice band, once for each set, to write the playlist of the discs that the
  // file is one of; an offer for another set is withdrawn.
  void OfferPlaylistForDiscs(const QString& file);
  // Writes the playlist offered and chooses it, as if the user had opened it.
  void WriteOfferedPlaylist();
  void ChooseColor();
  void MoveToAppList();
  // The apps list takes the keys, on the app selected there, or on its first entry.
  void FocusAppList();
  void ListAppsOfSelectedSystem();
  // A greyed first line in the apps list saying where apps come from: `system` (empty for
  // every app's entry) has none.
  void AddLineWhenNoApps(const QString& system);
  // Starts the selected app for the chosen file, unless that repeats the start just made, and
  // remembers it for the file and the system.
  void LaunchSelectedApp();
  // The selected system's name; empty for every app's entry.
  std::string SelectedSystemName() const;
  void MakeSelectedAppDefault();
  void ForgetChosenFile();
  // The context menu's entries follow the selection.
  void UpdatePlayActions();
  void ShowRecentFiles();
  void RemoveRecentFile(const QString& file);
  // A line of text beside the buttons, gone after a while; `starting` also shows the busy
  // cursor meanwhile, for the time a repeated start is kept back.
  void ShowStatus(const QString& text, bool starting = false);
  void ClearStatus();
  // The download entry: the emulators known for the selected system, one of which may become
  // an app that the list then shows selected.
  void OfferEmulators();
  void ChooseFile();
  void ClearFile();
  void FillSystemsForFile(const QString& text);
  // The first system that an app serves; systems without apps are only chosen when no other is.
  void SelectFirstSystemWithApps();
  // Both lists anew from the catalog, keeping the chosen file's systems and the selected
  // system and app where they still exist.
  void RefreshLists();
  void EditApp();
  void EditSystem();
  void InstallPackage();
  // Installs the package, then shows the catalog anew as it was shown.
  void Install(const QString& package);
  void FindEmulators();

  void CreateControls();
  // Appends a button to the bar at the bottom, after those already there.
  QPushButton* AddBarButton(const char* name);
  // Fills the systems list with the records at `positions`, each entry keeping its record's
  // position, then the all-apps entry.
  void SetSystems(const std::vector<size_t>& positions);
  // Fills the apps list with the records at `positions` (the apps of `system`, empty for every
  // app's entry), greying those whose program or core is gone, then the download entry; with
  // no record, a line saying where apps come from stands first.
  void SetApps(const std::vector<size_t>& positions, const QString& system);
  // Tells why the app cannot start when a file it needs is gone, offering to find the
  // emulators again or to change the app; false when nothing is missing.
  bool ExplainMissingFile(const std::string& app);
  void ApplyColor();
  static std::string HeaderPicturePath(const Core& core);
  // The header picture, decoded on a thread of its own while the window is made.
  static std::future<PngPicture> DecodeHeaderPicture(const Core& core);
  void LoadHeaderPicture();
  QString Text(MessageId id) const;
  QString Format(MessageId id, const QString& argument) const;
  static QString FullFilePath(const QString& file);

  // Set by Start.
  Core* m_core = nullptr;
  Dialogs& m_dialogs;
  QString m_file_argument;
  bool m_shown = false;
  QColor m_last_dialog_color;
  std::future<PngPicture> m_header_picture;
  AppEditor* m_app_editor = nullptr;
  SystemEditor* m_system_editor = nullptr;
  EmulatorPicker* m_emulator_picker = nullptr;
  RecentFilesPopup* m_recent_files = nullptr;
  RepeatedStartGuard m_start_guard;
  ListedAppProblems m_app_problems;
  QTimer* m_status_timer = nullptr;
  // The set whose playlist the notice band offers.
  std::optional<DiscSet> m_offered_disc_set;

  HeaderBand* headerPicture = nullptr;
  QWidget* filePanel = nullptr;
  NoticeBar* noticeBar = nullptr;
  QLineEdit* fileEdit = nullptr;
  QToolButton* recentFilesButton = nullptr;
  QToolButton* openFileButton = nullptr;
  QToolButton* clearFileButton = nullptr;
  QSplitter* listSplitter = nullptr;
  QListWidget* systemList = nullptr;
  QListWidget* appList = nullptr;
  QWidget* buttonBar = nullptr;
  QPushButton* addSystemButton = nullptr;
  QPushButton* addAppButton = nullptr;
  QPushButton* installAppButton = nullptr;
  QPushButton* findEmulatorsButton = nullptr;
  QLabel* statusLabel = nullptr;
  QAction* makeDefaultAction = nullptr;
  QAction* forgetFileAction = nullptr;

 public:
  // A file that a later start of the program handed over: chosen as a dropped file is, with
  // the window brought to the front.
  void TakeFileFromLaterStart(const QString& file);
};

}  // namespace valmora
