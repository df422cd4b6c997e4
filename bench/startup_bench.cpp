// Start-up: from starting the program to its main window shown on an X server (Xvfb, started
// here), with an empty catalog, with the starter catalog and a few dozen apps as most users
// have, and with 10,000 apps, against a bare Qt Widgets program that shows two lists holding
// the same names. A window counts as shown when the X server has mapped it and its first
// picture is drawn: the pixel at its centre, black before, has changed. Peak memory is the
// largest resident size of each program by then.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "core/core.h"
#include "figures.h"
#include "generated_catalog.h"
#include "platform/platform.h"
#include "program_folder.h"
#include "scratch_folder.h"
#include "x_server.h"

namespace valmora::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Watches the X server for top-level windows being mapped, and reads pixels of the screen.
class Watcher {
 public:
  explicit Watcher(const std::string& display) {
    m_connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0) {
      throw std::runtime_error("cannot connect to the X server " + display);
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
  }
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;
  ~Watcher() { xcb_disconnect(m_connection); }

  // The next application window mapped on the root; menus and tooltips do not count.
  xcb_window_t AwaitMap() {
    for (;;) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
          xcb_wait_for_event(m_connection), &std::free);
      if (!event) {
        throw std::runtime_error("the X server went away");
      }
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (map->event == m_root && map->override_redirect == 0) {
          return map->window;
        }
      }
    }
  }

  // The centre of a window, in the root's coordinates.
  std::pair<int16_t, int16_t> Centre(xcb_window_t window) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr),
        &std::free);
    if (!geometry) {
      throw std::runtime_error("the window went away");
    }
    return {static_cast<int16_t>(geometry->x + geometry->width / 2),
            static_cast<int16_t>(geometry->y + geometry->height / 2)};
  }

  uint32_t Pixel(std::pair<int16_t, int16_t> at) {
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(m_connection,
                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, at.first,
                                          at.second, 1, 1, ~0U),
                            nullptr),
        &std::free);
    uint32_t pixel = 0;
    if (image && xcb_get_image_data_length(image.get()) >= 4) {
      std::memcpy(&pixel, xcb_get_image_data(image.get()), 4);
    }
    return pixel & 0xFFFFFF;
  }

 private:
  xcb_connection_t* m_connection;
  xcb_window_t m_root;
};

// CPU time a process has used so far, in clock ticks; -1 once it is gone.
long long CpuTicks(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) {
    return -1;
  }
  // Fields after the command name, which may hold blanks and ends with ')'.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) {
      ticks += std::atoll(field.c_str());
    }
  }
  return ticks;
}

struct Start {
  double seconds;
  double peak_megabytes;
};

Start TimeStart(Watcher& watcher, const std::vector<std::string>& command,
                const std::vector<std::string>& environment) {
  const Clock::time_point start = Clock::now();
  const pid_t program = Spawn(command, environment);
  const auto centre = watcher.Centre(watcher.AwaitMap());
  // Polled a millisecond apart, so that the watching takes little of the machine.
  while (watcher.Pixel(centre) == 0) {
    if (SecondsSince(start) > 60) {
      throw std::runtime_error(command[0] + " never drew its window");
    }
    std::this_thread::sleep_for(1ms);
  }
  const double seconds = SecondsSince(start);
  // Whatever the program does right after its first picture belongs to its start too: its
  // peak is taken once it has gone idle.
  long long last = -2;
  for (long long ticks = CpuTicks(program); ticks != last; ticks = CpuTicks(program)) {
    last = ticks;
    std::this_thread::sleep_for(100ms);
  }
  ::kill(program, SIGKILL);
  int status = 0;
  struct rusage usage {};
  ::wait4(program, &status, 0, &usage);
  return {seconds, static_cast<double>(usage.ru_maxrss) / 1024};
}

void WriteLines(const fs::path& path, const std::vector<std::string>& names,
                const std::string& last) {
  std::ofstream file(path, std::ios::binary);
  for (const std::string& name : names) {
    file << name << '\n';
  }
  file << last << '\n';
}

struct Case {
  std::string name;
  int apps;
  // Systems generated as WriteCatalog makes them; none with the starter catalog.
  int systems;
  bool starter_catalog;
  double target;
};

// The program with the data folder beside it, as a user unpacks it, and the case's catalog.
fs::path MakeProgramFolder(const fs::path& root, const Case& c, Platform& platform) {
  const fs::path program = CopyProgram(VALMORA_PROGRAM, root);
  if (c.starter_catalog) {
    WriteStarterCatalog(root, VALMORA_STARTER_CATALOG, c.apps, platform);
  } else {
    WriteCatalog(root / "valmora", c.apps, c.systems);
  }
  return program;
}

int Run(const Options& options) {
  std::vector<Case> cases = {{"empty catalog", 0, 0, false, 1.3},
                             {"starter catalog and 40 apps", 40, 0, true, 1.15},
                             {"10,000 apps", 10'000, 100, false, 1.3}};
  if (options.smoke) {
    cases.resize(1);
  }
  const int rounds = Rounds(options, 11);
  const XServer server;
  Watcher watcher(server.display());
  // Both programs get the same environment, with this X server as their display and a
  // runtime folder of their own, as a desktop session gives them.
  const ScratchFolder runtime("startup-runtime");
  fs::permissions(runtime.path(), fs::perms::owner_all);
  std::vector<std::string> environment =
      EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"});
  environment.push_back("DISPLAY=" + server.display());
  environment.push_back("XDG_RUNTIME_DIR=" + runtime.path().string());
  const std::unique_ptr<Platform> platform = CreateSystemPlatform();

  for (const Case& c : cases) {
    std::fprintf(stderr, "start-up: %s...\n", c.name.c_str());
    const ScratchFolder folder("startup");
    const fs::path program = MakeProgramFolder(folder.path(), c, *platform);
    const std::unique_ptr<Core> core = CoreOn(*platform, folder.path());
    core->LoadApps();
    core->LoadSystems();
    std::vector<std::string> names;
    core->ListSystems(names);
    WriteLines(folder.path() / "systems.txt", names, core->Messages().Text(rstodaslasapps));
    core->ListApps(names);
    WriteLines(folder.path() / "apps.txt", names, core->Messages().Text(rsdescargarmasapps));
    const std::vector<std::string> ours = {program.string()};
    const std::vector<std::string> peer = {VALMORA_BARE_LISTS,
                                           (folder.path() / "systems.txt").string(),
                                           (folder.path() / "apps.txt").string()};

    // One untimed start of each brings the libraries and fonts into the cache.
    TimeStart(watcher, ours, environment);
    TimeStart(watcher, peer, environment);
    Pairs pairs;
    std::vector<double> our_peaks;
    std::vector<double> peer_peaks;
    for (int round = 0; round < rounds; ++round) {
      const bool ours_first = round % 2 == 0;
      const Start first = TimeStart(watcher, ours_first ? ours : peer, environment);
      const Start second = TimeStart(watcher, ours_first ? peer : ours, environment);
      const Start& mine = ours_first ? first : second;
      const Start& theirs = ours_first ? second : first;
      pairs.Add(mine.seconds, theirs.seconds);
      our_peaks.push_back(mine.peak_megabytes);
      peer_peaks.push_back(theirs.peak_megabytes);
    }
    PrintRatioRow("start-up to the main window shown, " + c.name, "bare Qt program", pairs,
                  c.target);
    if (c.apps >= 10'000) {
      const double ours_peak = Median(our_peaks);
      const double peer_peak = Median(peer_peaks);
      PrintRow("peak memory, " + c.name, Fixed(ours_peak, 1) + " MB",
               "bare Qt program: " + Fixed(peer_peak, 1) + " MB",
               Fixed(ours_peak - peer_peak, 1) + " MB more", "<= 20 MB more",
               ours_peak - peer_peak <= 20);
    }
  }
  return 0;
}

}  // namespace
}  // namespace valmora::bench

int main(int argc, char** argv) {
  return valmora::bench::Main("startup_bench", valmora::bench::Run, argc, argv);
}
