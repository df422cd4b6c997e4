#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;

namespace valmora {

// A band inside a window for what the user should read before going on, without stopping
// them as a message box would: it stays, beside the window's own controls, until it is closed.
// It may also offer something that the user takes up with its action button or declines by
// closing it.
class NoticeBar : public QFrame {
  Q_OBJECT

 public:
  explicit NoticeBar(QWidget* parent = nullptr);

  // The help of the button that closes the band.
  void SetCloseHelp(const QString& help);
  // The caption of the action button, its accelerator marked, and its help.
  void SetAction(const QString& caption, const QString& help);
  // Shows the band with `text`, marked as a failure or as plain information.
  void Tell(const QString& text, bool failure);
  // Shows the band with `text` as information, with the action button.
  void Offer(const QString& text);
  // Closes the band if it shows an offer, which no longer applies; a notice stays.
  void WithdrawOffer();
  // Puts the band's buttons after `previous` in the window's tab order, and gives the last of
  // them, for the next control to follow.
  QWidget* FollowInTabOrder(QWidget* previous);

 signals:
  // The action button was pressed; the band has closed.
  void actionChosen();

 private:
  void Show(const QString& text, bool failure, bool offer);

  QLabel* iconLabel = nullptr;
  QLabel* noticeText = nullptr;
  QPushButton* noticeActionButton = nullptr;
  QToolButton* closeNoticeButton = nullptr;
};

}  // namespace valmora
