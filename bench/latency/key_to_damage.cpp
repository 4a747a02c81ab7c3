// What the user sees after a key press, timed on a real X server: from a key
// press sent with XTest to the first damage the window's repaint makes on
// the server (XDamage), run by hand (bench/latency/run.sh starts everything):
//
//   key_to_damage --window ID [--select] [--presses N] [--burst N]
//                 [--warmup N] [--min-height PX] [--settle MS] [--timeout MS]
//                 [--verbose]
//
// --window ID     the top-level window (decimal or 0x hex), as xdotool finds it
// --select        first select a control point of the net by clicking it: the
//                 rightmost blue pixel of the window's right half is a vertex
//                 of the net, and a red selection circle must appear
// --presses N     timed key presses (20), alternately Up and Down so that the
//                 point stays where it was; each is pressed and released at once
// --burst N       each timed press is N presses of the key sent at once, as a
//                 held key's repeats pile up while a frame is made (1): the
//                 last damage then tells when the window has caught up
// --warmup N      presses before those, not timed (2)
// --min-height PX damage counts as the view's repaint only when its rectangle
//                 is at least this tall (100): the status bar, the menu bar and
//                 the pointer are lower than that, the view far taller
// --settle MS     quiet time that ends a frame before the next press (300)
// --timeout MS    a press with no repaint within this time is an error (20000)
// --verbose       one line per press: both times, the rectangle timed and when
//                 the press was sent (steady clock, ms)
//
// It prints, in milliseconds, the median and the spread of two times: to the
// first damage of the view (the frame begins to reach the screen, which is
// the figure asked for) and to the last damage before the window went quiet
// (the whole frame is there). Exits 1 with a message when the window, the
// extensions, the point or a repaint cannot be found.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  Window window = 0;
  bool select = false;
  int presses = 20;
  int burst = 1;
  int warmup = 2;
  int minHeight = 100;
  int settleMs = 300;
  int timeoutMs = 20000;
  bool verbose = false;
};

[[noreturn]] void Fail(const std::string& text) {
  std::fprintf(stderr, "key_to_damage: %s\n", text.c_str());
  std::exit(1);
}

long Number(const char* text, const char* option) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 0);
  if (end == text || *end != '\0' || value < 0) Fail(std::string("bad value for ") + option + ": " + text);
  return value;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> long {
      if (i + 1 >= argc) Fail("option " + arg + " needs a value");
      return Number(argv[++i], arg.c_str());
    };
    if (arg == "--window") o.window = static_cast<Window>(value());
    else if (arg == "--select") o.select = true;
    else if (arg == "--presses") o.presses = static_cast<int>(value());
    else if (arg == "--burst") o.burst = static_cast<int>(value());
    else if (arg == "--warmup") o.warmup = static_cast<int>(value());
    else if (arg == "--min-height") o.minHeight = static_cast<int>(value());
    else if (arg == "--settle") o.settleMs = static_cast<int>(value());
    else if (arg == "--timeout") o.timeoutMs = static_cast<int>(value());
    else if (arg == "--verbose") o.verbose = true;
    else Fail("unknown option " + arg);
  }
  if (o.window == 0) Fail("--window ID is required");
  if (o.presses < 1) Fail("--presses must be at least 1");
  if (o.burst < 1) Fail("--burst must be at least 1");
  return o;
}

// A channel of a true-colour pixel as 0 to 255 (its top eight bits).
unsigned long Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  int bits = 0;
  while (((mask >> (shift + bits)) & 1) != 0) ++bits;
  const unsigned long value = (pixel & mask) >> shift;
  return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class Session {
 public:
  Session(Display* display, const Options& options) : display_(display), o_(options) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) Fail("no XTEST extension");
    if (!XDamageQueryExtension(display_, &damageEvent_, &error)) Fail("no DAMAGE extension");
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, o_.window, &a)) Fail("no such window");
    width_ = a.width;
    height_ = a.height;
    damage_ = XDamageCreate(display_, o_.window, XDamageReportRawRectangles);
  }

  // Selects the net's rightmost point and moves the pointer off the window,
  // so that neither the pointer nor the click's repaint is timed.
  void SelectPoint() {
    int x = -1, y = -1;
    FindRightmost(0x0000ff, &x, &y);
    if (x < 0) Fail("no blue net in the window's right half");
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display_, o_.window, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, -1, rootX, rootY, 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XSync(display_, False);
    for (auto start = Clock::now(); Ms(Clock::now() - start) < o_.timeoutMs;) {
      int rx = -1, ry = -1;
      FindRightmost(0xff0000, &rx, &ry);
      if (rx >= 0) {
        const Screen* screen = DefaultScreenOfDisplay(display_);
        XTestFakeMotionEvent(display_, -1, WidthOfScreen(screen) - 1, HeightOfScreen(screen) - 1, 0);
        XSync(display_, False);
        return;
      }
      poll(nullptr, 0, 50);
    }
    Fail("clicking the net's point at " + std::to_string(x) + "," + std::to_string(y) +
         " selected nothing");
  }

  // One press: milliseconds to the view's first and to its last damage.
  std::pair<double, double> Press(KeySym key) {
    Settle();
    const KeyCode code = XKeysymToKeycode(display_, key);
    const auto start = Clock::now();
    start_ = start;
    for (int i = 0; i < o_.burst; ++i) {
      XTestFakeKeyEvent(display_, code, True, 0);
      XTestFakeKeyEvent(display_, code, False, 0);
    }
    XFlush(display_);
    double first = -1, last = -1;
    while (true) {
      const double waited = Ms(Clock::now() - start);
      const double limit = first < 0 ? o_.timeoutMs : last + o_.settleMs;
      if (waited >= limit) break;
      XDamageNotifyEvent e;
      if (!NextDamage(static_cast<int>(limit - waited) + 1, &e)) continue;
      const double at = Ms(Clock::now() - start);
      if (first < 0 && e.area.height >= o_.minHeight) {
        first = at;
        rect_ = e.area;
      }
      if (first >= 0) last = at;
    }
    if (first < 0) Fail("no repaint of the view within " + std::to_string(o_.timeoutMs) + " ms");
    return {first, last};
  }

  const XRectangle& TimedRect() const { return rect_; }
  // When the last press was sent, on the steady clock (CLOCK_MONOTONIC):
  // to line up with times the program itself notes.
  double StartMs() const { return Ms(start_.time_since_epoch()); }

 private:
  // Waits up to `ms` for the next damage event; false when none came.
  bool NextDamage(int ms, XDamageNotifyEvent* out) {
    while (true) {
      while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == damageEvent_ + XDamageNotify) {
          std::memcpy(out, &e, sizeof *out);
          return true;
        }
      }
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      if (poll(&fd, 1, ms) <= 0) return false;
    }
  }

  // Drops damage until the window has been quiet for the settle time: what
  // came before the press is not its frame.
  void Settle() {
    XSync(display_, False);
    XDamageNotifyEvent e;
    while (NextDamage(o_.settleMs, &e)) {
    }
    XDamageSubtract(display_, damage_, None, None);
    XSync(display_, False);
  }

  // The rightmost pixel of colour `rgb` in the window's right half.
  void FindRightmost(unsigned long rgb, int* x, int* y) {
    XImage* image = XGetImage(display_, o_.window, 0, 0, static_cast<unsigned>(width_),
                              static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (image == nullptr) Fail("cannot read the window's pixels");
    *x = *y = -1;
    for (int col = width_ - 1; col > width_ / 2 && *x < 0; --col) {
      for (int row = 0; row < height_; ++row) {
        const unsigned long p = XGetPixel(image, col, row);
        const unsigned long seen = Channel(p, image->red_mask) << 16 | Channel(p, image->green_mask) << 8 |
                                   Channel(p, image->blue_mask);
        if (seen == rgb) {
          *x = col;
          *y = row;
          break;
        }
      }
    }
    XDestroyImage(image);
  }

  Display* display_;
  Options o_;
  int damageEvent_ = 0;
  int width_ = 0, height_ = 0;
  Damage damage_ = 0;
  XRectangle rect_{};
  Clock::time_point start_{};
};

double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const double at = q * static_cast<double>(v.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, v.size() - 1);
  return v[below] + (v[above] - v[below]) * (at - static_cast<double>(below));
}

void Summary(const char* name, const std::vector<double>& v) {
  std::printf("%-12s median %7.1f ms   quartiles %7.1f %7.1f   min %7.1f   max %7.1f\n", name,
              Quantile(v, 0.5), Quantile(v, 0.25), Quantile(v, 0.75), Quantile(v, 0.0), Quantile(v, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("cannot open the display");
  Session session(display, options);
  if (options.select) session.SelectPoint();
  std::vector<double> first, last;
  for (int i = 0; i < options.warmup + options.presses; ++i) {
    const auto [f, l] = session.Press(i % 2 == 0 ? XK_Up : XK_Down);
    if (i < options.warmup) continue;
    first.push_back(f);
    last.push_back(l);
    if (options.verbose) {
      const XRectangle& r = session.TimedRect();
      std::printf("press %2d: first %7.1f ms, last %7.1f ms, timed %dx%d at %d,%d, sent at %.3f\n",
                  i - options.warmup + 1, f, l, r.width, r.height, r.x, r.y, session.StartMs());
    }
  }
  std::printf("%d presses", options.presses);
  if (options.burst > 1) std::printf(" of %d keys each", options.burst);
  std::printf("\n");
  Summary("first damage", first);
  Summary("last damage", last);
  XCloseDisplay(display);
  return 0;
}
