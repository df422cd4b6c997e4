#pragma once

#include <QDialog>
#include <deque>
#include <functional>

#include "windows/dialogs.h"

namespace valmora::testing {

// Answers the dialogs from queues, as the user would; an empty queue is a cancelled dialog.
class FakeDialogs final : public Dialogs {
 public:
  std::deque<QString> files;
  std::deque<QColor> colors;
  std::vector<QString> file_filters;
  // What each file dialog was asked to open near.
  std::vector<QString> near_files;
  std::vector<QColor> initial_colors;
  // Plays the user's part in a modal window; by default it is closed without OK.
  std::function<int(QDialog*)> exec = [](QDialog*) { return int{QDialog::Rejected}; };
  std::vector<QDialog*> shown;
  // Yes or No for each question in turn; once they run out, Yes, so that a test about
  // something else saves what it gives.
  std::deque<bool> answers;
  std::vector<QString> questions;

  std::optional<QString> OpenFile(QWidget*, const QString& filter, const QString& near) override {
    file_filters.push_back(filter);
    near_files.push_back(near);
    return Next(files);
  }
  std::optional<QColor> ChooseColor(QWidget*, const QColor& initial) override {
    initial_colors.push_back(initial);
    return Next(colors);
  }
  int Exec(QDialog* dialog) override {
    shown.push_back(dialog);
    return exec(dialog);
  }
  bool AskYesNo(QWidget*, const QString& question) override {
    questions.push_back(question);
    return Next(answers).value_or(true);
  }

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<T>& answers) {
    if (answers.empty()) {
      return std::nullopt;
    }
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace valmora::testing
