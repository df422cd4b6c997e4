#pragma once

#include <QStyledItemDelegate>

namespace valmora {

// Draws each entry of a list with its text shortened as messages shorten names, so that a
// record with a name of megabytes neither freezes the list nor each resize of it. The list
// keeps the whole text, by which the window finds the record.
class ShortenedEntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace valmora
