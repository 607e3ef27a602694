// Starting the real program, and finding, screenshotting and closing its window through Xlib.
#include "tests/e2e/x11_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <type_traits>

#include "platform/registry.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

static_assert(std::is_same_v<Window, e2e::WindowId>);
static_assert(std::is_same_v<Display, _XDisplay>);

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Starts `program` (looked up in PATH) with `arguments`, its standard error into the file
// `standardError` when one is named; the child's id, or -1. The game gets a silent audio
// driver and no leak report.
pid_t StartProgram(const std::string& program, std::vector<std::string> arguments, bool game,
                   const std::string& standardError = {}) {
  std::string name = program;
  std::vector<char*> argv{name.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (!standardError.empty()) {
      int fd = open(standardError.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(127);
    }
    if (game) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // SDL's desktop libraries leave allocations behind at exit; the game's own are checked
      // by the headless tests. The test's other sanitizer options still hold.
      const char* inherited = std::getenv("ASAN_OPTIONS");
      std::string options = inherited != nullptr ? std::string(inherited) + ":" : std::string();
      setenv("ASAN_OPTIONS", (options + "detect_leaks=0").c_str(), 1);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

std::string WindowName(Display* display, Window window) {
  char* name = nullptr;
  std::string result;
  if (XFetchName(display, window, &name) != 0 && name != nullptr) {
    result = name;
    XFree(name);
  }
  return result;
}

Window FindIn(Display* display, Window parent) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable && WindowName(display, children[i]) == "Dravik") {
      found = children[i];
    } else {
      found = FindIn(display, children[i]);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

Rgb CellColour(const Shot& shot, int column, int row) {
  return shot.At(kOriginX + column * kCell + 26, kOriginY + row * kCell + 26);
}

int CellCentreX(int column) { return kOriginX + column * kCell + kCell / 2; }
int CellCentreY(int row) { return kOriginY + row * kCell + kCell / 2; }

RunningGame::RunningGame(const std::vector<std::string>& extraArguments,
                         const std::string& standardError) {
  std::vector<std::string> arguments{"--zoom", "1"};
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  pid_ = StartProgram(DRAVIK_PROGRAM, arguments, true, standardError);
}

RunningGame::~RunningGame() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> RunningGame::Wait(std::chrono::milliseconds patience) {
  auto giveUp = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < giveUp) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

namespace {

// A window found while the game starts may be gone by the next request (SDL makes and drops
// windows while it sets up): the request then simply fails and the caller looks again, where
// Xlib's default handler would end the test.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// A virtual display sometimes refuses a connection made right after another one (the game's
// own, or the last test's), so a refusal is tried again a few times before it counts.
XSession::XSession() {
  for (int attempt = 0; attempt < 10 && display_ == nullptr; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    display_ = XOpenDisplay(nullptr);
  }
  XSetErrorHandler(IgnoreXError);
}

XSession::~XSession() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

WindowId XSession::FindGameWindow() const { return FindIn(display_, DefaultRootWindow(display_)); }

Shot XSession::Screenshot(WindowId window) const {
  Shot shot;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return shot;
  XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return shot;
  shot.width = attributes.width;
  shot.height = attributes.height;
  shot.pixels.reserve(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height));
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      shot.pixels.push_back(Rgb{static_cast<int>((p & image->red_mask) >> 16),
                                static_cast<int>((p & image->green_mask) >> 8),
                                static_cast<int>(p & image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return shot;
}

std::optional<std::pair<WindowId, Shot>> XSession::AwaitBoard() const {
  auto giveUp = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < giveUp) {
    Window window = FindGameWindow();
    if (window != 0) {
      Shot shot = Screenshot(window);
      if (shot.width == 640 && shot.height == 480 && Near(shot.At(4, 200), Rgb{0, 127, 0}) &&
          Near(shot.At(kOriginX, kOriginY + 20), Rgb{128, 128, 128})) {
        return std::make_pair(window, shot);
      }
    }
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

std::optional<Shot> XSession::AwaitShot(WindowId window,
                                        const std::function<bool(const Shot&)>& wanted,
                                        std::chrono::milliseconds patience) const {
  auto giveUp = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < giveUp) {
    Shot shot = Screenshot(window);
    if (shot.width > 0 && wanted(shot)) return shot;
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

void XSession::SendCloseRequest(WindowId window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

bool Xdotool(const std::vector<std::string>& arguments) {
  pid_t pid = StartProgram("xdotool", arguments, false);
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<GameState> StoredRecord() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Dravik", 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  GameState state{};
  DWORD size = sizeof state;
  LONG read =
      RegQueryValueExW(key, u"State", nullptr, nullptr, reinterpret_cast<LPBYTE>(&state), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || size != sizeof state) return std::nullopt;
  return state;
}

}  // namespace e2e
