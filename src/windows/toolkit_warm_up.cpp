#include "windows/toolkit_warm_up.h"

#include <QLineEdit>

#include "windows/button_pictures.h"

namespace valmora {

void WarmUpToolkit() {
  // A text box, made and dropped, is the cheapest way to have all of it loaded: the toolkit
  // offers no call for each part, and the main window's controls need every one of them.
  const QLineEdit text_box;
  OpenFolderPicture();
  ClearPicture();
}

}  // namespace valmora
