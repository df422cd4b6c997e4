#pragma once

#include <QString>

namespace valmora {

// The folder a file dialog opens in: the folder of `near`, a file or a folder path that ends in
// a separator, where that folder exists; else `last_folder`, where the user last chose a file,
// where it exists; else the user's home folder. Never the folder the program was started in,
// which the dialog would take otherwise and which means nothing to a user who started it from
// the desktop.
QString DialogStartFolder(const QString& near, const QString& last_folder);

}  // namespace valmora
