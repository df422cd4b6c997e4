#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

namespace valmora {

class Dialogs;

// A message box titled with the application title, shown modally and centred on the window
// the user is working in: the modal window open at the time, else the active window, else
// `parent`. Long paths wrap at their delimiters, and the box is as wide as its title.
// Shown through `dialogs`, so that a test can answer it. Returns the button that closed it.
QMessageBox::StandardButton ShowMessageBox(Dialogs& dialogs, QWidget* parent,
                                           QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton default_button);

// The same box with buttons of the program's own beside a Close button, which is the default:
// Enter keeps things as they are. The index in `buttons` of the one pressed, or nothing when
// the box was closed.
std::optional<size_t> ShowMessageBoxWithButtons(Dialogs& dialogs, QWidget* parent,
                                                QMessageBox::Icon icon, const QString& text,
                                                const QStringList& buttons);

// The text with a break allowed after each path delimiter, which a label does not otherwise
// break at: a long path would run past the box's edge.
QString WithPathBreaks(const QString& text);

}  // namespace valmora
