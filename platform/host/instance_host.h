// The single instance's two halves: what instance.cpp keeps for every host (proxy windows, the
// retried raise, the lock's name) and what each host's instance_<host>.cpp gives it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/types.h"

namespace platform::instance {

// The class name as a name for the host's lock: letters and digits as they are, every other
// UTF-16 unit as "_" and four hex digits, so that two class names never share a name.
std::string SanitisedName(const std::u16string& className);
// A short name for a long class name: "h" and the 16 hex digits of its FNV-1a hash.
std::string HashedName(const std::u16string& className);

// The proxy window standing for the running game of `className` whose raise requests go to
// `address` (Linux: its socket's path; Windows: its event's name). One per class name, kept
// for the run, so that the handle stays valid.
HWND ProxyWindowFor(const std::u16string& className, const std::string& address);

// The host's: sends one raise request to `address`; false when it did not arrive.
bool SendRaiseRequest(const std::string& address);

}  // namespace platform::instance
