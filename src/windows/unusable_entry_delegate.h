#pragma once

#include <functional>

#include "shortened_entry_delegate.h"

namespace valmora {

// Draws greyed the entries of a list that cannot be used, and tells why in their tooltips.
// It asks only about the entries it draws or that are pointed at, so that filling a list of
// thousands costs no more than filling one of a screenful.
class UnusableEntryDelegate final : public ShortenedEntryDelegate {
 public:
  // Why the entry in `row` cannot be used; empty when it can.
  using Reason = std::function<QString(int row)>;

  UnusableEntryDelegate(Reason why_unusable, QObject* parent);

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  Reason m_why_unusable;
};

}  // namespace valmora
