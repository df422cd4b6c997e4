#include "list_selection.h"

#include <QListWidget>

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

}  // namespace valmora
