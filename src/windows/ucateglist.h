#pragma once

#include <QDialog>
#include <string>

class QListWidget;
class QPushButton;

namespace valmora {

class TVLM;

// The category picker: every system of the catalog with a check box, so that an app's tags
// are picked rather than typed.
class TfrmCategory : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmCategory(TVLM& vlm, QWidget* parent = nullptr);

  // Lists the catalog's systems anew and checks those the tags text names, ignoring case.
  void SetTags(const std::string& tags);
  // The checked systems in list order, as a tags text.
  std::string GetTags() const;

 private:
  void FormCreate();
  void btnOKClick();

  TVLM& m_vlm;
  QListWidget* categList = nullptr;
  QPushButton* btnOK = nullptr;
};

}  // namespace valmora
