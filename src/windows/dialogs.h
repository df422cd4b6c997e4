#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace valmora {

// The standard dialogs the windows open, so that tests can answer them.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The chosen file's full path, or nothing when the user cancelled. `filter` is in the
  // toolkit's form, "Label (*.ext)". The dialog opens in the folder of `near`, a file or a
  // folder path ending in a separator (DialogStartFolder says what when there is none).
  virtual std::optional<QString> OpenFile(QWidget* parent, const QString& filter,
                                          const QString& near) = 0;

  virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;

  // Shows one of the program's own windows modally; the result is QDialog::Accepted when it
  // closed with the OK result.
  virtual int Exec(QDialog* dialog) = 0;

  // Asks a question that the user answers with Yes or No; true for Yes. Closing the box
  // answers No, which keeps things as they are.
  virtual bool AskYesNo(QWidget* parent, const QString& question) = 0;
};

// The system's own dialogs.
class QtDialogs final : public Dialogs {
 public:
  std::optional<QString> OpenFile(QWidget* parent, const QString& filter,
                                  const QString& near) override;
  std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override;
  int Exec(QDialog* dialog) override;
  bool AskYesNo(QWidget* parent, const QString& question) override;

 private:
  // Where the user last chose a file, in any of the program's windows.
  QString m_last_folder;
};

}  // namespace valmora
