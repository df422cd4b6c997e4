/*
 * Checks that a message box stays within the screen however long its text is. Both tests go
 * through Show, which passes ShowMessageBox a fake exec that displays the real QMessageBox,
 * measures it and answers No. The measurements come back in a ShownBox, so the expectations run
 * after the box is hidden.
 */
#include "windows/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "windows/fake_dialogs.h"

namespace valmora {
namespace {

using testing::FakeDialogs;

struct ShownBox {
  QRect frame;
  QString text;
  QString details;
  std::vector<QRect> buttons;
};

// Shows the box as the user would see it, notes where it and its buttons are, and answers it.
ShownBox Show(const QString& text, QMessageBox::StandardButtons buttons) {
  FakeDialogs dialogs;
  ShownBox shown;
  // Captures by reference, so the fields stay empty if ShowMessageBox never runs this.
  dialogs.exec = [&](QDialog* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    box->show();
    // The frame and button positions are read only once the window is exposed, when its layout is
    // settled.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
    shown.frame = box->frameGeometry();
    // Zero-width spaces are dropped so that the text can be compared with the plain string passed
    // in.
    shown.text = box->text().remove(QChar(0x200B));
    shown.details = box->detailedText();
    for (QAbstractButton* button : box->buttons()) {
      if (button->isVisible()) {
        shown.buttons.push_back(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
      }
    }
    box->hide();
    return int{QMessageBox::No};
  };
  ShowMessageBox(dialogs, nullptr, QMessageBox::Question, text, buttons, QMessageBox::No);
  return shown;
}

TEST(MessageBox, ALongListFitsTheScreenWithItsButtons) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  if (screen.height() > 768) {
    GTEST_SKIP() << "a screen of 768 pixels or less is needed, the test's own";
  }
  QString names;
  for (int i = 1; i <= 60; ++i) {
    names += QString("Ningún sistema del catálogo se llama \"Sistema número %1\".\n").arg(i);
  }
  // Sixty names, an empty line and the question make 62 lines.
  const QString question = names + "\n¿Guardar la aplicación de todos modos?";
  // With Yes offered the text must end with the question; with Ok alone it must not.
  for (const auto buttons :
       {QMessageBox::Yes | QMessageBox::No, QMessageBox::StandardButtons(QMessageBox::Ok)}) {
    SCOPED_TRACE(int(buttons));
    const ShownBox shown = Show(question, buttons);
    EXPECT_LE(shown.frame.height(), screen.height());
    // Without a button the loop below would pass having checked nothing.
    ASSERT_FALSE(shown.buttons.empty());
    for (const QRect& button : shown.buttons) {
      EXPECT_TRUE(shown.frame.contains(button)) << button.y() << " in " << shown.frame.y();
    }
    // The whole text is there to scroll through; above it, how it begins.
    EXPECT_EQ(shown.details, question);
    EXPECT_TRUE(
        shown.text.startsWith("Ningún sistema del catálogo se llama \"Sistema número 1\"."));
    // A question stays in sight, so that the answer is the user's.
    EXPECT_EQ(shown.text.endsWith("¿Guardar la aplicación de todos modos?"),
              buttons.testFlag(QMessageBox::Yes));
  }
}

TEST(MessageBox, AShortTextIsShownWhole) {
  const QString text = "Se ha creado la aplicación.\n/home/user/valmora/applist/Emu.ini";
  const ShownBox shown = Show(text, QMessageBox::Ok);
  EXPECT_EQ(shown.text, text);
  EXPECT_TRUE(shown.details.isEmpty());
}

}  // namespace
}  // namespace valmora
