#include "dialog_start_folder.h"

#include <QDir>
#include <QFileInfo>

namespace valmora {
namespace {

bool IsExistingFolder(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(folder).isDir();
}

// A relative name means nothing here: resolved, it would name the current folder's content.
QString FolderOf(const QString& near) {
  if (near.isEmpty() || QDir::isRelativePath(near)) {
    return {};
  }
  return QFileInfo(near).absolutePath();
}

}  // namespace

QString DialogStartFolder(const QString& near, const QString& last_folder) {
  if (const QString folder = FolderOf(near); IsExistingFolder(folder)) {
    return folder;
  }
  if (IsExistingFolder(last_folder)) {
    return last_folder;
  }
  return QDir::homePath();
}

}  // namespace valmora
