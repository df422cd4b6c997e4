#pragma once

#include <chrono>
#include <filesystem>

namespace valmora::bench {

// The named pipe that the benchmarks' app (bench/launch_child.cpp) writes one byte into as
// soon as it runs, made at `path` and removed with the object. It is held open for writing
// too, so that reads wait for the next app instead of finding the pipe closed by the last one.
class ReadyPipe {
 public:
  explicit ReadyPipe(std::filesystem::path path);
  ReadyPipe(const ReadyPipe&) = delete;
  ReadyPipe& operator=(const ReadyPipe&) = delete;
  ~ReadyPipe();

  const std::filesystem::path& path() const { return m_path; }

  // Blocks until an app has written its byte.
  void Await();
  // Waits at most `limit` for an app's byte; false when none came.
  bool AwaitFor(std::chrono::milliseconds limit);

 private:
  std::filesystem::path m_path;
  int m_pipe = -1;
};

}  // namespace valmora::bench
