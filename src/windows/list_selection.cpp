#include "list_selection.h"

#include <QListWidget>
#include <algorithm>

namespace valmora {

QString SelectedText(const QListWidget* box) {
  const QList<QListWidgetItem*> selected = box->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

bool SelectEntry(QListWidget* box, const QString& text) {
  if (text.isEmpty()) {
    return false;
  }
  const QList<QListWidgetItem*> found = box->findItems(text, Qt::MatchExactly);
  if (found.isEmpty()) {
    return false;
  }
  box->setCurrentItem(found.first());
  return true;
}

void SelectFirstUsableEntry(QListWidget* box) {
  for (int row = 0; row < box->count(); ++row) {
    if (box->item(row)->flags().testFlag(Qt::ItemIsSelectable)) {
      box->setCurrentRow(row);
      return;
    }
  }
}

void ReturnToRecord(QListWidget* box, const QString& name, int row) {
  if (!SelectEntry(box, name) && box->selectedItems().isEmpty()) {
    const int last_record = box->count() - 2;
    if (row >= 0 && last_record >= 0) {
      box->setCurrentRow(std::min(row, last_record));
    }
  }
  box->activateWindow();
  box->setFocus();
}

}  // namespace valmora
