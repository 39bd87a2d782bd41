// Starts a program under an X display and measures it the way other games
// were measured: time from exec to the first screen fully drawn, resident
// memory after 5 s, and CPU over the 10 s after that.
//
//   probe [--still] DISPLAY -- program args...
// Prints one line: first_screen_ms=... rss_mib=... cpu_percent=...
// With --still the CPU is measured once the picture has not changed for
// kStillSeconds (a game screen whose start popups come and go): the 10 s
// start then, and settled_s= says when.
//
// "Fully drawn": the screen is grabbed every few milliseconds as a coarse
// grid of cell averages; the first grab whose grid matches the picture at
// the end of the start-up window (all but a few cells: an animated button
// may pulse) is the first screen fully drawn.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kGridW = 48, kGridH = 36;
constexpr double kStartupSeconds = 3.0;
constexpr double kStillSeconds = 5.0, kSettleLimitSeconds = 60.0;

double now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Grab {
  double t;
  std::vector<float> cells;  // kGridW * kGridH * 3
};

std::vector<float> grid(XImage* img, int w, int h) {
  std::vector<float> cells(kGridW * kGridH * 3, 0.f);
  std::vector<int> counts(kGridW * kGridH, 0);
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) {
      unsigned long p = XGetPixel(img, x, y);
      int c = (y * kGridH / h) * kGridW + (x * kGridW / w);
      cells[c * 3 + 0] += static_cast<float>((p >> 16) & 0xff);
      cells[c * 3 + 1] += static_cast<float>((p >> 8) & 0xff);
      cells[c * 3 + 2] += static_cast<float>(p & 0xff);
      ++counts[c];
    }
  for (int c = 0; c < kGridW * kGridH; ++c)
    for (int k = 0; k < 3; ++k) cells[c * 3 + k] /= static_cast<float>(std::max(1, counts[c]));
  return cells;
}

int differingCells(const std::vector<float>& a, const std::vector<float>& b) {
  int n = 0;
  for (int c = 0; c < kGridW * kGridH; ++c) {
    float d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::fabs(a[c * 3 + k] - b[c * 3 + k]));
    n += d > 3 ? 1 : 0;
  }
  return n;
}

long rssKiB(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// CPU time of every thread of the process, in seconds (scheduler nanoseconds).
double cpuSeconds(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  double total = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream f(dir + "/" + e->d_name + "/schedstat");
      double ns = 0;
      if (f >> ns) total += ns * 1e-9;
    }
    closedir(d);
  }
  return total;
}

void sleepUntil(double t) {
  while (now() < t) usleep(static_cast<useconds_t>(std::min(0.05, t - now()) * 1e6) + 1);
}

}  // namespace

int main(int argc, char** argv) {
  bool still = false;
  if (argc > 1 && std::strcmp(argv[1], "--still") == 0) {
    still = true;
    --argc;
    ++argv;
  }
  if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
    std::fprintf(stderr, "usage: probe [--still] DISPLAY -- program args...\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(argv[1]);
  if (!dpy) {
    std::fprintf(stderr, "probe: cannot open display %s\n", argv[1]);
    return 2;
  }
  Window root = DefaultRootWindow(dpy);
  XWindowAttributes ra;
  XGetWindowAttributes(dpy, root, &ra);
  const int w = ra.width, h = ra.height;
  // The empty screen, to tell the game's first picture from nothing.
  XImage* blank = XGetImage(dpy, root, 0, 0, w, h, AllPlanes, ZPixmap);
  std::vector<float> empty = grid(blank, w, h);
  XDestroyImage(blank);

  setenv("DISPLAY", argv[1], 1);
  const double t0 = now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[3], argv + 3);
    std::perror("probe: exec");
    _exit(127);
  }
  std::vector<Grab> grabs;
  while (now() - t0 < kStartupSeconds) {
    XImage* img = XGetImage(dpy, root, 0, 0, w, h, AllPlanes, ZPixmap);
    const double t = now() - t0;
    if (img) {
      grabs.push_back({t, grid(img, w, h)});
      XDestroyImage(img);
    }
    usleep(1000);
  }
  double firstMs = -1;
  if (!grabs.empty()) {
    const std::vector<float>& final = grabs.back().cells;
    const int changed = differingCells(final, empty);
    for (const Grab& g : grabs) {
      // Within 5% of the cells the game drew, the picture is the final one.
      if (changed > 0 && differingCells(g.cells, final) <= std::max(2, changed / 20)) {
        firstMs = g.t * 1000;
        break;
      }
    }
  }
  sleepUntil(t0 + 5);
  const long rss = rssKiB(pid);
  double settled = 5;
  if (still) {
    // Grab a few times a second until the picture has stayed put long enough.
    std::vector<float> last;
    double since = now();
    while (now() - t0 < kSettleLimitSeconds && now() - since < kStillSeconds) {
      XImage* img = XGetImage(dpy, root, 0, 0, w, h, AllPlanes, ZPixmap);
      if (img) {
        std::vector<float> cells = grid(img, w, h);
        XDestroyImage(img);
        if (last.empty() || differingCells(cells, last) > 0) since = now();
        last = std::move(cells);
      }
      usleep(200000);
    }
    settled = since - t0;
  }
  const double cpu0 = cpuSeconds(pid), w0 = now();
  sleepUntil(w0 + 10);
  const double cpu1 = cpuSeconds(pid), w1 = now();
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(100000);
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  XCloseDisplay(dpy);
  std::printf("first_screen_ms=%.0f rss_mib=%.1f cpu_percent=%.2f grabs=%zu settled_s=%.1f\n", firstMs,
              static_cast<double>(rss) / 1024.0, (cpu1 - cpu0) / (w1 - w0) * 100.0, grabs.size(), settled);
  return firstMs < 0 ? 1 : 0;
}
