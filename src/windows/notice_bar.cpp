#include "notice_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "button_help.h"

namespace valmora {
namespace {

// Pale enough for black text to read on, whatever colour the user gave the window.
const QColor kFailureBackground(0xFD, 0xE2, 0xE1);
const QColor kInformationBackground(0xFF, 0xF6, 0xD5);

}  // namespace

NoticeBar::NoticeBar(QWidget* parent) : QFrame(parent) {
  setObjectName("noticeBar");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  iconLabel = new QLabel(this);
  iconLabel->setAlignment(Qt::AlignTop);
  noticeText = new QLabel(this);
  noticeText->setObjectName("noticeText");
  noticeText->setWordWrap(true);
  // A path in the text may be what the user needs to copy.
  noticeText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  noticeText->setTextFormat(Qt::PlainText);
  noticeActionButton = new QPushButton(this);
  noticeActionButton->setObjectName("noticeActionButton");
  noticeActionButton->hide();
  closeNoticeButton = new QToolButton(this);
  closeNoticeButton->setObjectName("closeNoticeButton");
  closeNoticeButton->setAutoRaise(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  layout->addWidget(iconLabel, 0, Qt::AlignTop);
  layout->addWidget(noticeText, 1);
  layout->addWidget(noticeActionButton, 0, Qt::AlignTop);
  layout->addWidget(closeNoticeButton, 0, Qt::AlignTop);
  connect(closeNoticeButton, &QToolButton::clicked, this, &QWidget::hide);
  connect(noticeActionButton, &QPushButton::clicked, this, [this] {
    hide();
    emit actionChosen();
  });
  hide();
}

void NoticeBar::SetCloseHelp(const QString& help) {
  DescribeButton(closeNoticeButton, help);
}

void NoticeBar::SetAction(const QString& caption, const QString& help) {
  noticeActionButton->setText(caption);
  DescribeButton(noticeActionButton, help);
}

void NoticeBar::Tell(const QString& text, bool failure) {
  Show(text, failure, false);
}

void NoticeBar::Offer(const QString& text) {
  Show(text, false, true);
}

void NoticeBar::WithdrawOffer() {
  if (noticeActionButton->isVisibleTo(this)) {
    hide();
  }
}

QWidget* NoticeBar::FollowInTabOrder(QWidget* previous) {
  setTabOrder(previous, noticeActionButton);
  setTabOrder(noticeActionButton, closeNoticeButton);
  return closeNoticeButton;
}

// The pictures are looked up only when there is something to tell, which most starts do not
// have: a window's first picture waits for whatever its construction does.
void NoticeBar::Show(const QString& text, bool failure, bool offer) {
  closeNoticeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
  const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  iconLabel->setPixmap(
      style()
          ->standardIcon(failure ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation,
                         nullptr, this)
          .pixmap(size, size));
  QPalette colors = palette();
  colors.setColor(QPalette::Window, failure ? kFailureBackground : kInformationBackground);
  colors.setColor(QPalette::WindowText, Qt::black);
  setPalette(colors);
  noticeText->setText(text);
  noticeActionButton->setVisible(offer);
  show();
}

}  // namespace valmora
