#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valmora {

// The record editors stand their controls in one column, 6 pixels apart and from the edges.
QBoxLayout* CreateEditorColumn(QDialog* editor);
// A label and its edit box, named as the window's fields are.
QLineEdit* AddLabelledEdit(QBoxLayout* column, const char* label_name, QLabel*& label,
                           const char* edit_name);
QPushButton* AddButton(QBoxLayout* column, const char* name);

}  // namespace valmora
