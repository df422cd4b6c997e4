#pragma once

#include <QWidget>

namespace valmora {

class TVLM;

// The main window: the catalog's systems and apps for the chosen file.
class TfrmMain : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmMain(TVLM& vlm, QWidget* parent = nullptr);

 private:
  void FormCreate();

  TVLM& m_vlm;
};

}  // namespace valmora
