#pragma once

#include <QString>

class QListWidget;

namespace valmora {

// The text of the selected entry; empty when nothing is selected.
QString SelectedText(const QListWidget* box);

// Selects the first entry that reads `text`; false when there is none.
bool SelectEntry(QListWidget* box, const QString& text);

// After an editor wrote or deleted a record, and the lists were filled again: the list takes
// the keys, on the record's entry when it is listed. Otherwise, unless the list already chose
// an entry of its own, on the entry now at `row`, where the record's was, or the last record's
// entry when fewer are left. The list ends with one entry that stands for no record.
void ReturnToRecord(QListWidget* box, const QString& name, int row);

// Selects the first entry that can be selected, passing by lines that only inform.
void SelectFirstUsableEntry(QListWidget* box);

}  // namespace valmora
