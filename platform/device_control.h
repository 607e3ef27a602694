// The running device: starting and stopping it, and what the rest of the platform asks of it.
#pragma once

#include <memory>

#include "platform/internal/backend.h"
#include "platform/types.h"

namespace platform {

// Starts the device on `backend` with `config`: fresh window system, clock, screen and sound
// sink. False (and nothing changes) when a device already runs or the configuration is not
// one the device can have (screen sides 1 to 4096, depth 1, 2, 4, 8, 16, 24 or 32).
bool StartDevice(std::unique_ptr<Backend> backend, const ScreenConfig& config);

// Stops the running device: forgets every window, class, timer and queued message without
// sending anything, releases the single-instance lock and the sound sink. Does nothing when
// no device runs.
void StopDevice();

// The running device's back end, or nullptr when none runs.
Backend* CurrentBackend();

// The running device's configuration (the defaults when none runs).
const ScreenConfig& CurrentConfig();

// The first top-level window created on this device, or nullptr once it is destroyed.
HWND MainWindow();

// Whether a device runs.
bool DeviceRunning();

// For tests: whether LoadLibraryW finds the card library "windows\pegcards.dll" (it does
// until a test says otherwise; the setting outlives StopDevice, so a test puts it back).
void SetCardLibraryPresent(bool present);

}  // namespace platform
