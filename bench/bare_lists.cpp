// The peer of the start-up benchmark: the least a Qt Widgets program does to show what
// Valmora's main window shows, two lists side by side holding the same names. The names come
// from two text files, one name a line: the systems list, then the apps list.

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>
#include <fstream>
#include <string>

namespace {

QStringList ReadNames(const char* path) {
  QStringList names;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    names.append(QString::fromStdString(line));
  }
  return names;
}

QListWidget* MakeList(QSplitter* parent, const QStringList& names) {
  auto* box = new QListWidget(parent);
  box->setFrameShape(QFrame::NoFrame);
  box->setSelectionMode(QAbstractItemView::SingleSelection);
  box->setUniformItemSizes(true);
  box->addItems(names);
  parent->addWidget(box);
  return box;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3) {
    return 2;
  }
  QWidget window;
  auto* splitter = new QSplitter(Qt::Horizontal, &window);
  MakeList(splitter, ReadNames(argv[1]));
  MakeList(splitter, ReadNames(argv[2]));
  splitter->setSizes({365, 269});
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
  // Placed and sized as Valmora places its main window.
  window.resize(640, 480);
  window.move(0, 0);
  window.setWindowState(Qt::WindowMaximized);
  window.show();
  return QApplication::exec();
}
