// One game per browser: the page takes the site's lock (Web Locks, or a BroadcastChannel where
// there are none) before the game starts, and a page that cannot shows that the game is open
// elsewhere instead; so a game that runs is the only one, and finds no other.
#include "platform/host/instance.h"
#include "platform/host/instance_host.h"

namespace platform::instance {

HWND FindOtherInstance(const std::u16string&) { return nullptr; }

// No proxy window is ever made here, so there is never a request to send.
bool SendRaiseRequest(const std::string&) { return false; }

void ReleaseInstance() {}

}  // namespace platform::instance
