#include "main_window.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <numeric>

#include "accelerators.h"
#include "button_help.h"
#include "button_pictures.h"
#include "core/background_work.h"
#include "core/core.h"
#include "core/file_access.h"
#include "core/file_name.h"
#include "core/file_systems.h"
#include "core/read_failure_text.h"
#include "core/shown_text.h"
#include "dialogs.h"
#include "emulator_picker.h"
#include "header_band.h"
#include "list_selection.h"
#include "notice_bar.h"
#include "platform/platform.h"
#include "png_picture.h"
#include "recent_files_popup.h"
#include "shortened_entry_delegate.h"
#include "unusable_entry_delegate.h"

namespace valmora {
namespace {

constexpr int kHeaderHeight = 174;
// Marks the systems entries that no app serves.
constexpr int kWithoutAppsRole = Qt::UserRole + 1;

// The core keeps colours as $00BBGGRR, red in the lowest byte.
QColor FromColorValue(int32_t value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t ToColorValue(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Replaces a list's entries without telling anyone: the callers decide what is selected next.
// All entries go in with one insertion, which the view takes in one pass; added one by one,
// each would cost a pass of its own.
void Refill(QListWidget* box, const QStringList& entries) {
  const QSignalBlocker blocker(box);
  box->clear();
  box->addItems(entries);
}

bool IsEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

std::vector<size_t> AllPositions(size_t count) {
  std::vector<size_t> positions(count);
  std::iota(positions.begin(), positions.end(), size_t{0});
  return positions;
}

// The names of the records at `positions`, then the list's last entry.
template <typename Record>
QStringList Entries(const std::vector<Record>& records, std::string Record::*name,
                    const std::vector<size_t>& positions, const QString& last) {
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(positions.size()) + 1);
  for (const size_t position : positions) {
    entries.append(QString::fromStdString(records[position].*name));
  }
  entries.append(last);
  return entries;
}

// The arrow key alone: with a modifier it means something else to the list.
bool IsPlainKey(const QEvent* event, Qt::Key key) {
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  const auto* press = static_cast<const QKeyEvent*>(event);
  return press->key() == key && (press->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QListWidget* MakeList(const char* name, QWidget* parent) {
  auto* box = new QListWidget(parent);
  box->setObjectName(name);
  box->setFrameShape(QFrame::NoFrame);
  box->setSelectionMode(QAbstractItemView::SingleSelection);
  box->setUniformItemSizes(true);
  box->setItemDelegate(new ShortenedEntryDelegate(box));
  return box;
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent)
    : MainWindow(dialogs, std::future<PngPicture>(), parent) {}

// The header picture's decoding starts before the controls are made, and runs beside them.
MainWindow::MainWindow(Core& core, Dialogs& dialogs, QString file_argument, QWidget* parent)
    : MainWindow(dialogs, DecodeHeaderPicture(core), parent) {
  Start(core, std::move(file_argument));
}

MainWindow::MainWindow(Dialogs& dialogs, std::future<PngPicture> header_picture, QWidget* parent)
    : QWidget(parent),
      m_dialogs(dialogs),
      m_last_dialog_color(FromColorValue(139)),
      m_header_picture(std::move(header_picture)) {
  CreateControls();
}

void MainWindow::Start(Core& core, QString file_argument) {
  m_core = &core;
  m_file_argument = std::move(file_argument);
  if (!m_header_picture.valid()) {
    m_header_picture = DecodeHeaderPicture(core);
  }
  m_emulator_picker = new EmulatorPicker(core, this);
  m_recent_files =
      new RecentFilesPopup(Text(rsquitardelalista), Text(rsningunarchivoreciente), this);
  connect(m_recent_files, &RecentFilesPopup::chosen, this, &MainWindow::ChooseFileToPlay);
  connect(m_recent_files, &RecentFilesPopup::removed, this, &MainWindow::RemoveRecentFile);
  // A button of a plain window answers Space only; Enter is what keyboard users press first.
  // The emulator picker's buttons are among them.
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    button->installEventFilter(this);
  }
  SetUpContents();
}

void MainWindow::CreateControls() {
  setObjectName("mainWindow");
  setAcceptDrops(true);

  headerPicture = new HeaderBand(this);
  headerPicture->setObjectName("headerPicture");
  headerPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  headerPicture->setFixedHeight(kHeaderHeight);

  filePanel = new QWidget(this);
  filePanel->setObjectName("filePanel");
  filePanel->setAutoFillBackground(true);
  QPalette white = filePanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  filePanel->setPalette(white);
  fileEdit = new QLineEdit(filePanel);
  fileEdit->setObjectName("fileEdit");
  fileEdit->setReadOnly(true);
  recentFilesButton = new QToolButton(filePanel);
  recentFilesButton->setObjectName("recentFilesButton");
  recentFilesButton->setArrowType(Qt::DownArrow);
  openFileButton = new QToolButton(filePanel);
  openFileButton->setObjectName("openFileButton");
  openFileButton->setIcon(OpenFolderPicture());
  clearFileButton = new QToolButton(filePanel);
  clearFileButton->setObjectName("clearFileButton");
  clearFileButton->setIcon(ClearPicture());
  auto* file_layout = new QHBoxLayout(filePanel);
  file_layout->setContentsMargins(6, 6, 6, 6);
  file_layout->setSpacing(6);
  file_layout->addWidget(fileEdit, 1);
  file_layout->addWidget(recentFilesButton);
  file_layout->addWidget(openFileButton);
  file_layout->addWidget(clearFileButton);

  noticeBar = new NoticeBar(this);

  listSplitter = new QSplitter(Qt::Horizontal, this);
  listSplitter->setObjectName("listSplitter");
  listSplitter->setHandleWidth(6);
  listSplitter->setChildrenCollapsible(false);
  systemList = MakeList("systemList", listSplitter);
  appList = MakeList("appList", listSplitter);
  appList->setItemDelegate(
      new UnusableEntryDelegate([this](int row) { return m_app_problems.Of(row); }, appList));
  listSplitter->addWidget(systemList);
  listSplitter->addWidget(appList);
  listSplitter->setStretchFactor(1, 1);
  listSplitter->setSizes({365, 269});

  buttonBar = new QWidget(this);
  buttonBar->setObjectName("buttonBar");
  auto* status_layout = new QHBoxLayout(buttonBar);
  status_layout->setContentsMargins(6, 6, 6, 6);
  status_layout->setSpacing(6);
  addSystemButton = AddBarButton("addSystemButton");
  addAppButton = AddBarButton("addAppButton");
  installAppButton = AddBarButton("installAppButton");
  findEmulatorsButton = AddBarButton("findEmulatorsButton");
  status_layout->addStretch(1);
  statusLabel = new QLabel(buttonBar);
  statusLabel->setObjectName("statusLabel");
  status_layout->addWidget(statusLabel);
  m_status_timer = new QTimer(this);
  m_status_timer->setSingleShot(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(headerPicture);
  layout->addWidget(filePanel);
  layout->addWidget(noticeBar);
  layout->addWidget(listSplitter, 1);
  layout->addWidget(buttonBar);

  setTabOrder(systemList, appList);
  setTabOrder(appList, fileEdit);
  setTabOrder(fileEdit, recentFilesButton);
  setTabOrder(recentFilesButton, openFileButton);
  setTabOrder(openFileButton, clearFileButton);
  // The band's buttons, when it shows, follow the file's: what it tells is about the file.
  setTabOrder(noticeBar->FollowInTabOrder(clearFileButton), addSystemButton);
  setTabOrder(addSystemButton, addAppButton);
  setTabOrder(addAppButton, installAppButton);
  setTabOrder(installAppButton, findEmulatorsButton);
  systemList->setFocus();

  // The context menu of the apps list, whose keys work there alone.
  makeDefaultAction = new QAction(appList);
  makeDefaultAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  forgetFileAction = new QAction(appList);
  forgetFileAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  for (QAction* action : {makeDefaultAction, forgetFileAction}) {
    action->setShortcutContext(Qt::WidgetShortcut);
    appList->addAction(action);
  }
  appList->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* recent_files_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), this);

  connect(fileEdit, &QLineEdit::textChanged, this, &MainWindow::ShowChoiceForFile);
  connect(recentFilesButton, &QToolButton::clicked, this, &MainWindow::ShowRecentFiles);
  connect(recent_files_key, &QShortcut::activated, this, &MainWindow::ShowRecentFiles);
  connect(makeDefaultAction, &QAction::triggered, this, &MainWindow::MakeSelectedAppDefault);
  connect(forgetFileAction, &QAction::triggered, this, &MainWindow::ForgetChosenFile);
  connect(appList, &QListWidget::itemSelectionChanged, this, &MainWindow::UpdatePlayActions);
  connect(m_status_timer, &QTimer::timeout, this, &MainWindow::ClearStatus);
  connect(openFileButton, &QToolButton::clicked, this, &MainWindow::ChooseFile);
  connect(clearFileButton, &QToolButton::clicked, this, &MainWindow::ClearFile);
  connect(systemList, &QListWidget::itemSelectionChanged, this,
          &MainWindow::ListAppsOfSelectedSystem);
  connect(installAppButton, &QPushButton::clicked, this, &MainWindow::InstallPackage);
  connect(findEmulatorsButton, &QPushButton::clicked, this, &MainWindow::FindEmulators);
  connect(noticeBar, &NoticeBar::actionChosen, this, &MainWindow::WriteOfferedPlaylist);
  headerPicture->installEventFilter(this);
  systemList->installEventFilter(this);
  appList->installEventFilter(this);
  appList->viewport()->installEventFilter(this);
}

QPushButton* MainWindow::AddBarButton(const char* name) {
  auto* button = new QPushButton(buttonBar);
  button->setObjectName(name);
  buttonBar->layout()->addWidget(button);
  return button;
}

// The app runs in a folder of its own, where a name relative to the folder Valmora was started
// in would mean another file or none, and a name that starts with "-" would read as a switch.
// Made as "-Play" makes it, so that the file is remembered under one name, with the system's
// separators: the toolkit gives "/" on Windows too, where an old program takes it for a switch.
QString MainWindow::FullFilePath(const QString& file) {
  return QString::fromStdString(AbsoluteFilePath(file.toStdString()));
}

QString MainWindow::Text(MessageId id) const {
  return QString::fromStdString(m_core->Messages().Text(id));
}

QString MainWindow::Format(MessageId id, const QString& argument) const {
  return QString::fromStdString(m_core->Messages().Format(id, Quoted(argument.toStdString())));
}

void MainWindow::SetUpContents() {
  setWindowTitle(QApplication::applicationDisplayName());
  QString keys;
  addSystemButton->setText(WithAccelerator(Text(rsagregarcategoria), keys));
  addAppButton->setText(WithAccelerator(Text(rsagregaraccesodirecto), keys));
  installAppButton->setText(WithAccelerator(Text(rsinstalaraplicacion), keys));
  findEmulatorsButton->setText(WithAccelerator(Text(rsbuscaremuladores), keys));
  noticeBar->SetAction(WithAccelerator(Text(rsescribirlistadiscos), keys),
                       Text(rsayudalistadiscos));
  DescribeButton(recentFilesButton, Text(rsarchivosrecientes));
  DescribeButton(openFileButton, Text(rselegirarchivo));
  DescribeButton(clearFileButton, Text(rsquitararchivo));
  fileEdit->setPlaceholderText(Text(rseligeosueltaarchivo));
  noticeBar->SetCloseHelp(Text(rscerrar));
  DescribeButton(addSystemButton, Text(rsayudacategoria));
  DescribeButton(addAppButton, Text(rsayudaaccesodirecto));
  DescribeButton(installAppButton, Text(rsayudainstalar));
  DescribeButton(findEmulatorsButton, Text(rsparambuscarapps));
  ApplyColor();
  resize(640, 480);
  move(0, 0);
  setWindowState(windowState() | Qt::WindowMaximized);
  FillAppList();
  FillSystemList();
  forgetFileAction->setText(Text(rsolvidareleccion));
  UpdatePlayActions();
  if (m_core->Debug()) {
    m_core->ShowMessage(m_core->GetAppFolderPath() + "\r\n" + m_core->GetSysFolderPath() + "\r\n" +
                        m_core->GetAppListFolderPath() + "\r\n" + m_core->GetSysListFolderPath() +
                        "\r\n" + m_core->GetDataFolderPath() + "\r\n" +
                        m_core->GetRootFolderPath() + "\r\n");
  }
  LoadHeaderPicture();
}

void MainWindow::ApplyColor() {
  QPalette colored = palette();
  colored.setColor(QPalette::Window, FromColorValue(m_core->Color()));
  colored.setColor(QPalette::WindowText, Qt::black);
  setPalette(colored);
  setAutoFillBackground(true);
}

std::string MainWindow::HeaderPicturePath(const Core& core) {
  return core.GetSysFolderPath() + "skins" + kPathDelimiter + "VLM" + kPathDelimiter + "header.png";
}

std::future<PngPicture> MainWindow::DecodeHeaderPicture(const Core& core) {
  return StartInBackground([path = HeaderPicturePath(core)] { return ReadPngPicture(path); });
}

void MainWindow::LoadHeaderPicture() {
  PngPicture picture = m_header_picture.get();
  if (picture.image.isNull()) {
    const std::string path = Quoted(HeaderPicturePath(*m_core));
    const FileRead& file = picture.file;
    const MessageTable& messages = m_core->Messages();
    m_core->ShowMessage(
        file.missing ? messages.Format(rscabeceranoexiste, path)
        : file.read  ? messages.Format(rscabeceranopng, path)
                     : messages.Format(rsnosepuedeleerarchivo,
                                       {path, ReadFailureText(messages, {file.problem, file.reason},
                                                              file.size)}),
        MessageKind::Failure);
    return;
  }
  // Handed over rather than copied: the picture is wide, and memory is slow to come by at start.
  headerPicture->SetPicture(QPixmap::fromImage(std::move(picture.image)));
}

void MainWindow::FillAppList() {
  SetApps(AllPositions(m_core->Apps().size()), QString());
}

void MainWindow::FillSystemList() {
  SetSystems(AllPositions(m_core->Systems().size()));
}

void MainWindow::SetApps(const std::vector<size_t>& positions, const QString& system) {
  Refill(appList,
         Entries(m_core->Apps(), &AppRecord::AppName, positions, Text(rsdescargarmasapps)));
  m_app_problems.List(*m_core, positions);
  if (positions.empty()) {
    AddLineWhenNoApps(system);
  }
}

void MainWindow::SetSystems(const std::vector<size_t>& positions) {
  Refill(systemList,
         Entries(m_core->Systems(), &SystemRecord::SysName, positions, Text(rstodaslasapps)));
  // The positions are for the window's own use and change nothing the list shows, so the view
  // is not told of each one.
  const QSignalBlocker blocker(systemList->model());
  const QBrush without_apps = palette().brush(QPalette::Disabled, QPalette::Text);
  for (size_t row = 0; row < positions.size(); ++row) {
    QListWidgetItem* item = systemList->item(static_cast<int>(row));
    item->setData(Qt::UserRole, QVariant::fromValue(positions[row]));
    // Greyed but still selectable: the user may want to add an app for it.
    if (m_core->CountAppsByTag(m_core->Systems()[positions[row]].SysName) == 0) {
      item->setForeground(without_apps);
      item->setData(kWithoutAppsRole, true);
    }
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_shown) {
    m_shown = true;
    ShowFileArgument();
  }
}

void MainWindow::ShowFileArgument() {
  if (!m_file_argument.isEmpty()) {
    OpenFile(m_file_argument);
  }
}

void MainWindow::OpenFile(const QString& given) {
  const QString file = FullFilePath(given);
  // A package is there to be installed, which is what the user wants most often; the box
  // still takes it for those who mean to pick a system for it.
  if (HasExtension(file.toStdString(), ".valmora") &&
      m_dialogs.AskYesNo(this, QString::fromStdString(m_core->Messages().Format(
                                   rsinstalarpaquete, Quoted(file.toStdString()))))) {
    Install(file);
    return;
  }
  ChooseFileToPlay(file);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      files.append(url.toLocalFile());
    }
  }
  if (!files.isEmpty()) {
    event->acceptProposedAction();
    OpenDroppedFiles(files);
  }
}

void MainWindow::OpenDroppedFiles(const QStringList& files) {
  OpenFile(files.first());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == headerPicture && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ChooseColor();
  } else if (watched == systemList && IsEnter(event)) {
    MoveToAppList();
    return true;
  } else if (watched == systemList && IsPlainKey(event, Qt::Key_Right)) {
    FocusAppList();
    return true;
  } else if (watched == appList && IsPlainKey(event, Qt::Key_Left)) {
    systemList->setFocus();
    return true;
  } else if (watched == appList && IsEnter(event)) {
    LaunchSelectedApp();
    return true;
  } else if (watched == appList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    LaunchSelectedApp();
  } else if (auto* button = qobject_cast<QAbstractButton*>(watched); button && IsEnter(event)) {
    button->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::ChooseColor() {
  const std::optional<QColor> color = m_dialogs.ChooseColor(this, m_last_dialog_color);
  if (!color) {
    return;
  }
  m_last_dialog_color = *color;
  m_core->SetColor(ToColorValue(*color));
  ApplyColor();
}

void MainWindow::MoveToAppList() {
  appList->setFocus();
  SelectFirstUsableEntry(appList);
}

void MainWindow::FocusAppList() {
  appList->setFocus();
  if (appList->selectedItems().isEmpty()) {
    SelectFirstUsableEntry(appList);
  }
}

void MainWindow::ListAppsOfSelectedSystem() {
  const QString system = SelectedText(systemList);
  if (system != Text(rstodaslasapps)) {
    SetApps(m_core->FindAppsByTag(system.toStdString()), system);
  } else {
    FillAppList();
  }
}

void MainWindow::AddLineWhenNoApps(const QString& system) {
  const std::string download = Quoted(Text(rsdescargarmasapps).toStdString());
  const std::string find = Quoted(Text(rsbuscaremuladores).toStdString());
  const std::string line =
      system.isEmpty() ? m_core->Messages().Format(rsningunaapp, {download, find})
                       : m_core->Messages().Format(rsningunaappparasistema,
                                                   {Quoted(system.toStdString()), download, find});
  // Neither selectable nor enabled: the keys and Enter pass it by, and it reads greyed.
  auto* item = new QListWidgetItem(QString::fromStdString(line));
  item->setFlags(Qt::NoItemFlags);
  const QSignalBlocker blocker(appList);
  appList->insertItem(0, item);
}

void MainWindow::ChooseFile() {
  if (const std::optional<QString> file = m_dialogs.OpenFile(this, "*.* (*)", fileEdit->text())) {
    ChooseFileToPlay(FullFilePath(*file));
  }
}

void MainWindow::ClearFile() {
  fileEdit->clear();
}

void MainWindow::FillSystemsForFile(const QString& text) {
  if (!text.isEmpty()) {
    SetSystems(FindSystemsForFile(*m_core, text.toStdString()).systems);
  } else {
    FillSystemList();
  }
}

void MainWindow::SelectFirstSystemWithApps() {
  int row = 0;
  while (row + 1 < systemList->count() && systemList->item(row)->data(kWithoutAppsRole).toBool()) {
    ++row;
  }
  // With no system that has an app the list stays on the first, as before.
  systemList->setCurrentRow(row + 1 < systemList->count() ? row : 0);
}

void MainWindow::RefreshLists() {
  const QString system = SelectedText(systemList);
  const QString app = SelectedText(appList);
  FillSystemsForFile(fileEdit->text());
  if (!SelectEntry(systemList, system)) {
    if (!fileEdit->text().isEmpty()) {
      SelectFirstSystemWithApps();
    } else {
      FillAppList();
    }
  }
  SelectEntry(appList, app);
}

void MainWindow::TakeFileFromLaterStart(const QString& file) {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  OpenFile(file);
}

}  // namespace valmora
