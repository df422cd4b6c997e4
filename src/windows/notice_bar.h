#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

namespace valmora {

// A band inside a window for what the user should read before going on, without stopping
// them as a message box would: it stays, beside the window's own controls, until it is closed.
class NoticeBar : public QFrame {
  Q_OBJECT

 public:
  explicit NoticeBar(QWidget* parent = nullptr);

  // The help of the button that closes the band.
  void SetCloseHelp(const QString& help);
  // Shows the band with `text`, marked as a failure or as plain information.
  void Tell(const QString& text, bool failure);

 private:
  QLabel* iconLabel = nullptr;
  QLabel* noticeText = nullptr;
  QToolButton* closeNoticeButton = nullptr;
};

}  // namespace valmora
