#pragma once

#include <QListWidget>
#include <QStringList>

namespace valmora::testing {

// Every entry of the list, in order, as the user reads them.
inline QStringList Entries(const QListWidget* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) {
    entries.append(box->item(i)->text());
  }
  return entries;
}

}  // namespace valmora::testing
