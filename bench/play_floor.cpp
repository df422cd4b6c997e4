// The floor of the play benchmark: a program that loads the libraries Valmora's program loads
// (the toolkit's widgets, ICU, libzip) and only starts the given app with the given file,
// waiting for nothing.
//
//   valmora_play_floor APP FILE

#include <spawn.h>
#include <unicode/utypes.h>
#include <zip.h>

#include <QApplication>

extern char** environ;

int main(int argc, char** argv) {
  if (argc != 3) {
    return 2;
  }
  // A library the program does not refer to would be left out by the linker, and with it the
  // cost of loading it; stores into volatile variables are references no optimiser removes.
  [[maybe_unused]] QWidget* (*volatile widgets)() = &QApplication::focusWidget;
  [[maybe_unused]] const char* (*volatile icu)(UErrorCode) = &u_errorName;
  [[maybe_unused]] const char* (*volatile zip)() = &zip_libzip_version;
  char* arguments[] = {argv[1], argv[2], nullptr};
  pid_t app = 0;
  return ::posix_spawn(&app, argv[1], nullptr, nullptr, arguments, environ) == 0 ? 0 : 1;
}
