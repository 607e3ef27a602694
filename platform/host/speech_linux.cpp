// Announcements through speech-dispatcher (SSIP, by libspeechd) on a thread of their own, and
// the accessibility bus's word on whether a screen reader runs.
#include "platform/host/speech.h"

#include <gio/gio.h>
#include <libspeechd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/utf.h"

namespace platform::speech {
namespace {

struct Request {
  std::string text;  // UTF-8
  bool interrupt = true;
};

// The speaking thread and what waits for it. Speak never waits for the socket: a cursor held
// down drops every text the thread has not taken yet.
struct Voice {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<Request> pending;
  std::thread worker;
  bool stopping = false;
  bool failed = false;  // no speech-dispatcher: said once, nothing more is tried
};

Voice& TheVoice() {
  static Voice voice;
  return voice;
}

// Whether a server listens on the Unix socket that `address` names (an address of another
// kind is left to libspeechd). Asked first because libspeechd's own refusal keeps a little
// memory for the rest of the run.
bool Listening(const SPDConnectionAddress* address) {
  if (address == nullptr || address->method != SPD_METHOD_UNIX_SOCKET) return true;
  if (address->unix_socket_name == nullptr) return false;
  sockaddr_un place{};
  place.sun_family = AF_UNIX;
  if (std::strlen(address->unix_socket_name) >= sizeof place.sun_path) return false;
  std::strcpy(place.sun_path, address->unix_socket_name);
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool reached = connect(probe, reinterpret_cast<sockaddr*>(&place), sizeof place) == 0;
  close(probe);
  return reached;
}

// Opens the connection: SPEECHD_ADDRESS, when set, names the server (no other is started for
// it); else the user's own, started by libspeechd when it does not run yet.
SPDConnection* Connect() {
  char* error = nullptr;
  const bool addressed = std::getenv("SPEECHD_ADDRESS") != nullptr;
  if (addressed) {
    SPDConnectionAddress* address = spd_get_default_address(&error);
    const bool listening = Listening(address);
    if (address != nullptr) SPDConnectionAddress__free(address);
    std::free(error);
    error = nullptr;
    if (!listening) {
      std::fprintf(stderr, "Dravik: announcements are not spoken: no speech-dispatcher at %s\n",
                   std::getenv("SPEECHD_ADDRESS"));
      return nullptr;
    }
  }
  SPDConnection* connection =
      spd_open2("dravik", "main", nullptr, SPD_MODE_SINGLE, nullptr, addressed ? 0 : 1, &error);
  if (connection == nullptr) {
    std::fprintf(stderr, "Dravik: announcements are not spoken: no speech-dispatcher (%s)\n",
                 error != nullptr ? error : "cannot connect");
  }
  std::free(error);
  return connection;
}

void Run(Voice& voice) {
  SPDConnection* connection = Connect();
  std::unique_lock<std::mutex> guard(voice.lock);
  if (connection == nullptr) {
    voice.failed = true;
    voice.pending.clear();
    return;
  }
  while (true) {
    voice.wake.wait(guard, [&voice] { return voice.stopping || !voice.pending.empty(); });
    if (voice.stopping) break;
    Request request = std::move(voice.pending.front());
    voice.pending.pop_front();
    guard.unlock();
    bool spoken = true;
    if (request.interrupt) spoken = spd_cancel(connection) == 0;
    if (spoken) spoken = spd_say(connection, SPD_MESSAGE, request.text.c_str()) >= 0;
    guard.lock();
    if (!spoken) {
      std::fprintf(stderr, "Dravik: speech-dispatcher stopped answering; nothing more is said\n");
      voice.failed = true;
      voice.pending.clear();
      break;
    }
  }
  guard.unlock();
  spd_close(connection);
}

}  // namespace

bool ScreenReaderRunning() {
  // Only a session bus that is there already is asked: none is started for the question.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", "org.a11y.Status", "ScreenReaderEnabled"), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, &error);
  bool running = false;
  if (reply != nullptr) {
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    if (value != nullptr && g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) {
      running = g_variant_get_boolean(value) != FALSE;
    }
    if (value != nullptr) g_variant_unref(value);
    g_variant_unref(reply);
  }
  g_clear_error(&error);
  g_object_unref(bus);
  return running;
}

void Speak(const std::u16string& text, bool interrupt) {
  Voice& voice = TheVoice();
  std::lock_guard<std::mutex> guard(voice.lock);
  if (voice.failed) return;
  if (!voice.worker.joinable()) {
    voice.stopping = false;
    voice.worker = std::thread([&voice] { Run(voice); });
  }
  if (interrupt) voice.pending.clear();
  voice.pending.push_back(Request{Utf16ToUtf8Lossy(text), interrupt});
  voice.wake.notify_one();
}

void StopSpeaking() {
  Voice& voice = TheVoice();
  std::thread worker;
  {
    std::lock_guard<std::mutex> guard(voice.lock);
    voice.stopping = true;
    worker = std::move(voice.worker);
  }
  voice.wake.notify_one();
  if (worker.joinable()) worker.join();
  std::lock_guard<std::mutex> guard(voice.lock);
  voice.pending.clear();
  voice.stopping = false;
  voice.failed = false;
}

}  // namespace platform::speech
