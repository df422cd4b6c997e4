/*
 * Plays the main window, its editors and the category picker as a user without a mouse would, and
 * checks where the focus lands, what is written to the data folder and what is launched. Keys are
 * sent to whichever widget has the focus, so a window must be active before it is typed into. The
 * fixture opens the main window on three systems; ByKeyboard turns a list of keystrokes into the
 * function that FakeDialogs runs when a dialog opens. Such a function shows the dialog, plays the
 * keys and hands the activation back to the owner, so a test can go on typing afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "support/data_folder.h"
#include "windows/accelerators.h"
#include "windows/app_editor.h"
#include "windows/category_picker.h"
#include "windows/fake_dialogs.h"
#include "windows/main_window.h"
#include "windows/system_editor.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::FakeDialogs;
using testing::ReadFile;
using testing::WriteFile;

// Keys go where the user's would: to the widget that has the focus.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Looked up anew for each key, because the key before may have moved the focus. A failed
  // assertion leaves only this helper, not the test that called it.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

// The focused widget is found once, so the whole text goes to it.
void Type(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClicks(focus, text);
}

// Gives an empty name when nothing has the focus, so a comparison fails instead of following a
// null pointer.
QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QString();
}

// Plays a modal window as a keyboard user: shows it, runs the keys, and gives its result.
std::function<int(QDialog*)> ByKeyboard(std::function<void(QDialog*)> keys) {
  // The keys are moved into the returned function, which is kept and run after this call has
  // ended. What the keys themselves capture by reference must still be alive then.
  return [keys = std::move(keys)](QDialog* dialog) {
    // The editors are opened more than once, and a result from an earlier opening must not be
    // taken for this one's.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    dialog->activateWindow();
    // Until the dialog is the active window, the application's focus widget is not one of its own
    // and the keys would go astray.
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
    keys(dialog);
    const int result = dialog->result();
    // Also closes a dialog that the keys left open, as they do with the app editor in
    // ChoosersOpenFromTheKeyboard.
    dialog->hide();
    // A window manager gives the owner back its activation; the offscreen platform does not.
    if (QWidget* owner = dialog->parentWidget()) {
      owner->window()->activateWindow();
      EXPECT_TRUE(
          QTest::qWaitFor([owner] { return QApplication::activeWindow() == owner->window(); }));
    }
    return result;
  };
}

// The folder and the dialogs are declared before the window that is built on them, so they are
// destroyed after it.
class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    // The numbers in the file names set the catalog order: Sega 32X, Sega Mega Drive, Sega Saturn.
    WriteFile(folder.Data("syslist/1.ini"), "[VLM]\r\nSysName=Sega 32X\r\nSysExtensions=.32x\r\n");
    WriteFile(folder.Data("syslist/2.ini"),
              "[VLM]\r\nSysName=Sega Mega Drive\r\nSysExtensions=.md\r\n");
    WriteFile(folder.Data("syslist/3.ini"), "[VLM]\r\nSysName=Sega Saturn\r\n");
    Core& core = folder.Start();
    window = std::make_unique<MainWindow>(core, dialogs, QString());
    const MainWindow::Editors editors = window->MakeEditors();
    category_picker = editors.category_picker;
    app_editor = editors.app_editor;
    system_editor = editors.system_editor;
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Presses nothing when the widget already has the focus. The bound of twelve turns a widget that
  // Tab cannot reach into a failure rather than an endless loop.
  void TabTo(const QString& name) {
    for (int i = 0; i < 12 && FocusName() != name; ++i) {
      Press(Qt::Key_Tab);
    }
    ASSERT_EQ(FocusName(), name);
  }

  DataFolder folder;
  FakeDialogs dialogs;
  std::unique_ptr<MainWindow> window;
  CategoryPicker* category_picker = nullptr;
  AppEditor* app_editor = nullptr;
  SystemEditor* system_editor = nullptr;
};

// The taken letters add up from call to call. "Nombre:" takes n; "Nuevo" finds n taken and uses u;
// "Uno & otro" passes over u and n and uses o; "nu" has no free letter and stays unmarked; "& x"
// uses x. An ampersand of the text itself is doubled so that it is drawn and marks no key.
TEST(Accelerators, TakeTheFirstFreeLetterAndKeepAmpersands) {
  QString taken;
  EXPECT_EQ(WithAccelerator("Nombre:", taken), "&Nombre:");
  EXPECT_EQ(WithAccelerator("Nuevo", taken), "N&uevo");
  EXPECT_EQ(WithAccelerator("Uno & otro", taken), "Un&o && otro");
  EXPECT_EQ(WithAccelerator("nu", taken), "nu");
  EXPECT_EQ(WithAccelerator("& x", taken), "&& &x");
  EXPECT_EQ(taken, "nuox");
}

TEST_F(Keyboard, EveryControlOfTheEditorsHasItsOwnKey) {
  for (QDialog* editor :
       {static_cast<QDialog*>(app_editor), static_cast<QDialog*>(system_editor)}) {
    SCOPED_TRACE(editor->objectName().toStdString());
    QStringList keys;
    for (QWidget* control : editor->findChildren<QWidget*>()) {
      QString text;
      if (auto* label = qobject_cast<QLabel*>(control)) {
        text = label->text();
        // A label's key moves the focus to its buddy, so without one the key would do nothing.
        EXPECT_NE(label->buddy(), nullptr);
      } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        text = button->text();
      } else {
        // Other widgets, the edits among them, are passed over; an edit is reached by the key of
        // its label.
        continue;
      }
      const qsizetype mark = text.indexOf('&');
      ASSERT_GE(mark, 0) << text.toStdString();
      keys.append(text.mid(mark + 1, 1).toLower());
    }
    // Two controls that share a letter shrink the list below the number of labels and push
    // buttons. The letters were lowered first, since Alt with E and Alt with e are the same key.
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(),
              editor->findChildren<QLabel*>().size() + editor->findChildren<QPushButton*>().size());
  }
}

TEST_F(Keyboard, EditorsOpenOnTheNameAddOnEnterAndCloseOnEscape) {
  std::vector<int> results;
  std::vector<QString> focus_at_opening;
  dialogs.exec = ByKeyboard([&](QDialog* dialog) {
    focus_at_opening.push_back(FocusName());
    // The system editor opens twice; the results are still empty only at its first opening,
    // because each one is added after the keys have been played.
    if (dialog == system_editor && results.empty()) {
      Type("Sega CD");
      Press(Qt::Key_E, Qt::AltModifier);
      Type(".cue");
      Press(Qt::Key_Return);
    } else {
      // Leaves the focus elsewhere, where the next opening must not find it.
      Press(Qt::Key_Tab);
      Press(Qt::Key_Escape);
    }
    results.push_back(dialog->result());
  });
  TabTo("addSystemButton");
  Press(Qt::Key_Return);
  TabTo("addSystemButton");
  Press(Qt::Key_Space);
  TabTo("addAppButton");
  Press(Qt::Key_Return);
  EXPECT_EQ(focus_at_opening, std::vector<QString>({"nameEdit", "nameEdit", "nameEdit"}));
  EXPECT_EQ(results, std::vector<int>({QDialog::Accepted, QDialog::Rejected, QDialog::Rejected}));
  EXPECT_EQ(ReadFile(folder.Data("syslist/Sega CD.ini")),
            "[VLM]\r\nSysName=Sega CD\r\nSysExtensions=.cue\r\n");
  EXPECT_EQ(dialogs.shown.size(), 3u);
}

TEST_F(Keyboard, AfterAnEditorClosesTheKeysGoToTheRecordInItsList) {
  WriteFile(folder.Data("app/kega/run"), "");
  WriteFile(folder.Data("applist/Genesis.ini"),
            "[VLM]\r\nAppName=Genesis\r\nAppExecutable=run\r\nAppFolder=kega\r\n"
            "AppTags=\"Sega Mega Drive\"\r\n");
  // The core was started in SetUp, before this record was written, so the apps have to be read
  // again.
  folder.core().LoadApps();
  auto* systemList = window->findChild<QListWidget*>("systemList");
  auto* appList = window->findChild<QListWidget*>("appList");
  const auto new_system = [] {
    Type("Sega CD");
    Press(Qt::Key_Return);
  };
  const auto new_app = [] {
    Type("Kega");
    Press(Qt::Key_E, Qt::AltModifier);
    Type("run");
    Press(Qt::Key_C, Qt::AltModifier);
    Type("kega");
    Press(Qt::Key_A, Qt::AltModifier);
    Type("Sega Mega Drive");
    Press(Qt::Key_Return);
  };
  const auto save = [] { Press(Qt::Key_Return); };
  const auto remove = [] {
    // Taken before the key is pressed, because the deletion closes the editor and the focus leaves
    // it.
    const QWidget* editor = QApplication::focusWidget()->window();
    Press(Qt::Key_L, Qt::AltModifier);
    // A button's key clicks it a moment later, as a click would look.
    EXPECT_TRUE(QTest::qWaitFor([editor] { return !editor->isVisible(); }));
  };
  struct Case {
    const char* action;
    // Selected before the editor opens, when given.
    const char* system;
    const char* app;
    const char* button;
    std::function<void()> keys;
    const char* list;
    const char* current;
  };
  // Systems: Sega 32X, Sega Mega Drive, Sega Saturn, then those the editor writes; the last
  // one deleted leaves the one before it.
  const Case cases[] = {
      {"new system", "Sega Saturn", "", "addSystemButton", new_system, "systemList", "Sega CD"},
      {"system", "Sega CD", "", "addSystemButton", save, "systemList", "Sega CD"},
      {"deleted system", "Sega CD", "", "addSystemButton", remove, "systemList", "Sega Saturn"},
      // The entry after the apps opens the editor on a new one.
      {"new app", "Sega Mega Drive", "==Descargar mas apps==", "addAppButton", new_app, "appList",
       "Kega"},
      {"app", "", "Genesis", "addAppButton", save, "appList", "Genesis"},
      {"deleted app", "", "Kega", "addAppButton", remove, "appList", "Genesis"},
  };
  // The cases run in order and build on each other: "Sega CD" is made by the first, saved by the
  // second and deleted by the third, and "Kega" likewise lives from the fourth to the sixth.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // The system comes first because choosing one refills the apps list, which would lose an app
    // selected before it. An empty name leaves that list's selection alone.
    for (const auto& [list, entry] : {std::pair{systemList, c.system}, std::pair{appList, c.app}}) {
      if (*entry != '\0') {
        list->setCurrentItem(list->findItems(entry, Qt::MatchExactly).value(0));
      }
    }
    dialogs.exec = ByKeyboard([&](QDialog*) { c.keys(); });
    QTest::mouseClick(window->findChild<QPushButton*>(c.button), Qt::LeftButton);
    EXPECT_EQ(FocusName(), c.list);
    auto* list = window->findChild<QListWidget*>(c.list);
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), c.current);
  }
  // Each deletion asked first.
  EXPECT_EQ(dialogs.questions.size(), 2u);
}

TEST_F(Keyboard, ChoosersOpenFromTheKeyboard) {
  dialogs.files.push_back(QString::fromStdString(folder.Data("app/emu/run")));
  int picker_openings = 0;
  // Handles two levels of dialog: the app editor is played with keys, and the picker those keys
  // open comes back here, where it is counted and refused.
  dialogs.exec = [&](QDialog* dialog) {
    if (dialog == app_editor) {
      return ByKeyboard([&](QDialog*) {
        Press(Qt::Key_Tab);
        Press(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "chooseExecutableButton");
        Press(Qt::Key_Space);
        Press(Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "tagsEdit");
        Press(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "pickTagsButton");
        Press(Qt::Key_Space);
      })(dialog);
    }
    ++picker_openings;
    return int{QDialog::Rejected};
  };
  TabTo("addAppButton");
  Press(Qt::Key_Return);
  EXPECT_EQ(app_editor->executableEdit->text(), "run");
  EXPECT_EQ(picker_openings, 1);
}

TEST_F(Keyboard, PickerFindsASystemByTypingItsNameWithoutTickingAny) {
  category_picker->SetTags("");
  dialogs.exec = ByKeyboard([&](QDialog*) {
    EXPECT_EQ(FocusName(), "systemList");
    // The name is typed without a pause, so its blank belongs to the search and ticks nothing.
    // "Sega Mega" is enough to tell the entry from "Sega 32X" and "Sega Saturn".
    Type("Sega Mega");
    // A blank after a pause ticks the entry that typing found.
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    Press(Qt::Key_Space);
    Press(Qt::Key_Return);
  });
  ASSERT_EQ(dialogs.Exec(category_picker), QDialog::Accepted);
  EXPECT_EQ(category_picker->GetTags(), "Sega Mega Drive");
}

TEST_F(Keyboard, LeftAndRightMoveBetweenTheListsKeepingWhatIsSelected) {
  auto* systems = window->findChild<QListWidget*>("systemList");
  auto* apps = window->findChild<QListWidget*>("appList");
  TabTo("systemList");
  Press(Qt::Key_Down);
  const QString system = systems->currentItem()->text();
  Press(Qt::Key_Right);
  EXPECT_EQ(FocusName(), "appList");
  ASSERT_NE(apps->currentItem(), nullptr);
  EXPECT_TRUE(apps->currentItem()->isSelected());
  Press(Qt::Key_Left);
  EXPECT_EQ(FocusName(), "systemList");
  EXPECT_EQ(systems->currentItem()->text(), system);
  // Left in the systems list and Right in the apps list lead nowhere.
  Press(Qt::Key_Left);
  EXPECT_EQ(FocusName(), "systemList");
  Press(Qt::Key_Right);
  // The first Right moves from the systems to the apps; this one is pressed in the apps list and
  // must stay there.
  Press(Qt::Key_Right);
  EXPECT_EQ(FocusName(), "appList");
}

TEST_F(Keyboard, AddASystemAndAnEmulatorAndLaunchAGameWithoutTheMouse) {
  WriteFile(folder.Data("app/desmume/run"), "");
  const std::string game = folder.root.Join("games/my game.nd2");
  WriteFile(game, "");
  dialogs.files.push_back(QString::fromStdString(game));
  dialogs.exec = ByKeyboard([&](QDialog* dialog) {
    if (dialog == system_editor) {
      Type("Nintendo DS");
      Press(Qt::Key_E, Qt::AltModifier);
      Type("nd, *.nd2");
      Press(Qt::Key_Tab);
      // Leaving the field tidies it: "nd, *.nd2" loses its blank and star, and each extension gets
      // its dot.
      EXPECT_EQ(system_editor->extensionsEdit->text(), ".nd,.nd2");
      Press(Qt::Key_E, Qt::AltModifier);
    } else {
      Type("DeSmuME");
      Press(Qt::Key_Tab);
      Type("run");
      Press(Qt::Key_C, Qt::AltModifier);
      Type("desmume");
      Press(Qt::Key_A, Qt::AltModifier);
      Type("Nintendo DS");
    }
    Press(Qt::Key_Return);
  });
  TabTo("addSystemButton");
  Press(Qt::Key_Return);
  TabTo("addAppButton");
  Press(Qt::Key_Return);
  EXPECT_EQ(ReadFile(folder.Data("syslist/Nintendo DS.ini")),
            "[VLM]\r\nSysName=Nintendo DS\r\nSysExtensions=.nd,.nd2\r\n");
  EXPECT_EQ(ReadFile(folder.Data("applist/DeSmuME.ini")),
            "[VLM]\r\nAppName=DeSmuME\r\nAppFolder=desmume\r\nAppFolderFullPath=False\r\n"
            "AppExecutable=run\r\nAppWeb=\r\nAppParameters=%1:s\r\n"
            "AppTags=\"Nintendo DS\"\r\n");

  TabTo("openFileButton");
  Press(Qt::Key_Return);
  TabTo("systemList");
  // Return in the systems list moves on to the apps list; the next Return launches the app.
  Press(Qt::Key_Return);
  EXPECT_EQ(FocusName(), "appList");
  Press(Qt::Key_Return);
  ASSERT_EQ(folder.platform.started.size(), 1u);
  // The path holds a blank and still arrives as one argument in place of %1:s.
  EXPECT_EQ(folder.platform.started[0].arguments, std::vector<std::string>({game}));
}

}  // namespace
}  // namespace valmora
