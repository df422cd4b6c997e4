// The app that the launch benchmark starts: it tells that it runs by writing one byte into the
// named pipe given as its argument, and ends.

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    return 2;
  }
  const int pipe = ::open(argv[1], O_WRONLY | O_CLOEXEC);
  if (pipe < 0) {
    return 1;
  }
  const char ready = 'r';
  const bool written = ::write(pipe, &ready, 1) == 1;
  ::close(pipe);
  return written ? 0 : 1;
}
