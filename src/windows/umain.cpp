#include "umain.h"

#include <QApplication>

#include "core/uvlm.h"

namespace valmora {

TfrmMain::TfrmMain(TVLM& vlm, QWidget* parent) : QWidget(parent), m_vlm(vlm) {
  setObjectName("frmMain");
  FormCreate();
}

void TfrmMain::FormCreate() {
  setWindowTitle(QApplication::applicationDisplayName());
}

}  // namespace valmora
