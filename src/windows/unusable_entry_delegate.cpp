#include "unusable_entry_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>
#include <utility>

namespace valmora {

UnusableEntryDelegate::UnusableEntryDelegate(Reason why_unusable, QObject* parent)
    : ShortenedEntryDelegate(parent), m_why_unusable(std::move(why_unusable)) {}

bool UnusableEntryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip && index.isValid()) {
    const QString reason = m_why_unusable(index.row());
    if (!reason.isEmpty()) {
      QToolTip::showText(event->globalPos(), reason, view->viewport(), view->visualRect(index));
      return true;
    }
  }
  return ShortenedEntryDelegate::helpEvent(event, view, option, index);
}

void UnusableEntryDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
  ShortenedEntryDelegate::initStyleOption(option, index);
  // Greyed but still selectable: choosing it is how the user learns what to mend.
  if (!m_why_unusable(index.row()).isEmpty()) {
    option->palette.setBrush(QPalette::Text,
                             option->palette.brush(QPalette::Disabled, QPalette::Text));
  }
}

}  // namespace valmora
