#include "emulator_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "accelerators.h"
#include "core/core.h"
#include "core/shown_text.h"
#include "core/web_address.h"
#include "editor_layout.h"
#include "platform/platform.h"
#include "shortened_entry_delegate.h"

namespace valmora {
namespace {

MessageId StateMessage(KnownEmulator::State state) {
  switch (state) {
    case KnownEmulator::State::Found:
      return rsemuladorencontrado;
    case KnownEmulator::State::Listed:
      return rsemuladorenapps;
    case KnownEmulator::State::Missing:
      break;
  }
  return rsemuladornoinstalado;
}

QPushButton* AddRowButton(QHBoxLayout* row, const char* name) {
  auto* button = new QPushButton;
  button->setObjectName(name);
  row->addWidget(button);
  return button;
}

}  // namespace

EmulatorPicker::EmulatorPicker(Core& core, QWidget* parent) : QDialog(parent), m_core(core) {
  setObjectName("emulatorPicker");
  headingLabel = new QLabel(this);
  headingLabel->setObjectName("headingLabel");
  headingLabel->setWordWrap(true);
  emulatorList = new QListWidget(this);
  emulatorList->setObjectName("emulatorList");
  emulatorList->setItemDelegate(new ShortenedEntryDelegate(emulatorList));
  emulatorList->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* buttons = new QHBoxLayout;
  addButton = AddRowButton(buttons, "addButton");
  homePageButton = AddRowButton(buttons, "homePageButton");
  webSearchButton = AddRowButton(buttons, "webSearchButton");
  buttons->addStretch(1);
  closeButton = AddRowButton(buttons, "closeButton");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(headingLabel);
  layout->addWidget(emulatorList, 1);
  layout->addLayout(buttons);
  UseDialogFrame(this);
  resize(460, 340);

  emulatorList->installEventFilter(this);
  connect(emulatorList, &QListWidget::currentRowChanged, this,
          &EmulatorPicker::ShowButtonsForCurrent);
  connect(emulatorList, &QListWidget::itemDoubleClicked, this, &EmulatorPicker::ActivateCurrent);
  connect(addButton, &QPushButton::clicked, this, &EmulatorPicker::AddCurrent);
  connect(homePageButton, &QPushButton::clicked, this, &EmulatorPicker::OpenCurrentHomePage);
  connect(webSearchButton, &QPushButton::clicked, this, [this] { OpenAddress(m_web_address); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  ShowTexts();
}

void EmulatorPicker::ShowTexts() {
  const auto text = [this](MessageId id) {
    return QString::fromStdString(m_core.Messages().Text(id));
  };
  setWindowTitle(text(rsemuladoresconocidos));
  QString keys;
  addButton->setText(WithAccelerator(text(rsagregar), keys));
  homePageButton->setText(WithAccelerator(text(rsabrirpaginaweb), keys));
  webSearchButton->setText(WithAccelerator(text(rsbuscarenlaweb), keys));
  closeButton->setText(WithAccelerator(text(rscerrar), keys));
}

void EmulatorPicker::ShowFor(const std::string& system) {
  m_chosen = -1;
  m_known = m_core.KnownEmulators(system);
  m_web_address = MoreAppsAddress(m_core.HomePage(), m_core.LabelSearchPrefix(), system);
  const MessageTable& messages = m_core.Messages();
  const std::string quoted = Quoted(system);
  headingLabel->setText(QString::fromStdString(
      system.empty()    ? messages.Text(rstodoslosemuladores)
      : m_known.empty() ? messages.Format(rsningunemuladorparasistema, quoted)
                        : messages.Format(rsemuladoresparasistema, quoted)));
  emulatorList->clear();
  for (const KnownEmulator& emulator : m_known) {
    auto* item = new QListWidgetItem(
        QString::fromStdString(messages.Format(StateMessage(emulator.state), emulator.name)),
        emulatorList);
    // Where it was found, so that the user knows which program an app would start.
    item->setToolTip(QString::fromStdString(
        emulator.found ? emulator.found->folder + emulator.found->executable : emulator.home_page));
  }
  webSearchButton->setVisible(!m_web_address.empty());
  emulatorList->setCurrentRow(0);
  ShowButtonsForCurrent();
}

const FoundEmulator* EmulatorPicker::Chosen() const {
  return m_chosen >= 0 && m_known[static_cast<size_t>(m_chosen)].found
             ? &*m_known[static_cast<size_t>(m_chosen)].found
             : nullptr;
}

void EmulatorPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  emulatorList->setFocus(Qt::OtherFocusReason);
}

bool EmulatorPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == emulatorList && event->type() == QEvent::KeyPress) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Taken here, so that the dialog does not press a default button as well.
      ActivateCurrent();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

const KnownEmulator* EmulatorPicker::Current() const {
  const int row = emulatorList->currentRow();
  return row >= 0 && row < static_cast<int>(m_known.size()) ? &m_known[static_cast<size_t>(row)]
                                                            : nullptr;
}

void EmulatorPicker::ShowButtonsForCurrent() {
  const KnownEmulator* current = Current();
  addButton->setEnabled(current != nullptr && current->found);
  homePageButton->setEnabled(current != nullptr && !current->home_page.empty());
}

void EmulatorPicker::ActivateCurrent() {
  const KnownEmulator* current = Current();
  if (current == nullptr) {
    return;
  }
  if (current->found) {
    AddCurrent();
  } else {
    OpenCurrentHomePage();
  }
}

void EmulatorPicker::AddCurrent() {
  const KnownEmulator* current = Current();
  if (current == nullptr || !current->found) {
    return;
  }
  m_chosen = emulatorList->currentRow();
  accept();
}

void EmulatorPicker::OpenCurrentHomePage() {
  if (const KnownEmulator* current = Current(); current != nullptr) {
    OpenAddress(current->home_page);
  }
}

void EmulatorPicker::OpenAddress(const std::string& address) {
  if (address.empty()) {
    return;
  }
  if (!m_core.platform().OpenUrl(address)) {
    m_core.ShowMessage(m_core.Messages().Format(rsnosepuedeabrir, Quoted(address)),
                       MessageKind::Failure);
  }
}

}  // namespace valmora
