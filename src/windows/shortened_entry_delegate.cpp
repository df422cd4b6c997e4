#include "shortened_entry_delegate.h"

#include "core/shown_text.h"

namespace valmora {

void ShortenedEntryDelegate::initStyleOption(QStyleOptionViewItem* option,
                                             const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Counted in UTF-16 units, which a text has at most as many of as UTF-8 bytes, so that the
  // usual short name costs no conversion.
  if (static_cast<size_t>(option->text.size()) > kMostShownBytes) {
    option->text = QString::fromStdString(ShownText(option->text.toStdString()));
  }
}

}  // namespace valmora
