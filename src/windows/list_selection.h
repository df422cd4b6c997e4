#pragma once

#include <QString>

class QListWidget;

namespace valmora {

// The text of the selected entry; empty when nothing is selected.
QString SelectedText(const QListWidget* box);

// Selects the first entry that reads `text`; false when there is none.
bool SelectEntry(QListWidget* box, const QString& text);

// Selects the first entry that can be selected, passing by lines that only inform.
void SelectFirstUsableEntry(QListWidget* box);

}  // namespace valmora
