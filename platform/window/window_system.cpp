// The running device's window system: starting and stopping it, the input queue other threads feed,
// the clock and the screen's metrics.
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/accessibility.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/device_control.h"
#include "platform/host/data_folder.h"
#include "platform/host/instance.h"
#include "platform/internal/gdi_objects.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/ui/message_box.h"
#include "platform/window/state.h"

namespace platform {

namespace wm {
namespace {

std::unique_ptr<WindowSystem>& DeviceSlot() {
  static std::unique_ptr<WindowSystem> device;
  return device;
}

bool ValidConfig(const ScreenConfig& config) {
  bool depthOk = false;
  for (int bits : {1, 2, 4, 8, 16, 24, 32}) depthOk = depthOk || config.bitsPerPixel == bits;
  return depthOk && config.screenWidth >= 1 && config.screenWidth <= 4096 &&
         config.screenHeight >= 1 && config.screenHeight <= 4096;
}

}  // namespace

WindowSystem* Device() { return DeviceSlot().get(); }

std::mutex& InputMutex() {
  static std::mutex mutex;
  return mutex;
}

uint64_t Now() {
  WindowSystem* device = Device();
  return device ? device->backend->Now() : 0;
}

void NoteActivity() {
  if (WindowSystem* device = Device()) device->activity.fetch_add(1);
}

}  // namespace wm

bool StartDevice(std::unique_ptr<Backend> backend, const ScreenConfig& config) {
  if (!backend || wm::Device() != nullptr || !wm::ValidConfig(config)) return false;
  auto device = std::make_unique<wm::WindowSystem>();
  device->config = config;
  device->loopThread = std::this_thread::get_id();
  device->composed.Resize(config.screenWidth, config.screenHeight, 0xFF000000u);
  device->presented.Resize(config.screenWidth, config.screenHeight, 0xFF000000u);
  device->dirty = RECT{0, 0, config.screenWidth, config.screenHeight};
  device->backend = std::move(backend);
  HeadlessBackend* headless = AsHeadless(device->backend.get());
  Backend* speaker = device->backend.get();
  {
    std::lock_guard<std::mutex> guard(wm::InputMutex());
    wm::DeviceSlot() = std::move(device);
  }
  SetDeviceBitsPerPixel(config.bitsPerPixel);
  // The headless device keeps the device paths a test asks about; a real one plays the file
  // the path stands for ("" plays nothing and cuts off what is playing).
  if (headless != nullptr) {
    SetSoundSink([headless](const std::u16string& path, UINT) { headless->RecordSound(path); });
  } else {
    SetSoundSink(
        [speaker](const std::u16string& path, UINT) { speaker->PlaySound(HostPath(path)); });
  }
  // Announcements go to the back end's voice (the headless one records them).
  SetAnnouncementSink([speaker](const std::u16string& text, bool interrupt) {
    speaker->Announce(text, interrupt);
  });
  // With a screen to show them on, message boxes are the device's own modal boxes.
  SetMessageBoxHandler(&platform::ui::ShowMessageBox);
  return true;
}

void StopDevice() {
  wm::WindowSystem* device = wm::Device();
  if (device == nullptr) return;
  SetSoundSink({});
  SetAnnouncementSink({});
  SetMessageBoxHandler(nullptr);
  wm::DestroyAllDCs(*device);
  instance::ReleaseInstance();
  std::unique_ptr<wm::WindowSystem> gone;
  {
    std::lock_guard<std::mutex> guard(wm::InputMutex());
    gone = std::move(wm::DeviceSlot());
  }
  gone.reset();
}

Backend* CurrentBackend() {
  wm::WindowSystem* device = wm::Device();
  return device ? device->backend.get() : nullptr;
}

const ScreenConfig& CurrentConfig() {
  static const ScreenConfig defaults{};
  wm::WindowSystem* device = wm::Device();
  return device ? device->config : defaults;
}

HWND MainWindow() {
  wm::WindowSystem* device = wm::Device();
  if (device == nullptr || wm::Find(device->mainWindow) == nullptr) return nullptr;
  return device->mainWindow;
}

bool DeviceRunning() { return wm::Device() != nullptr; }

bool DeliverInput(const InputEvent& event) {
  std::lock_guard<std::mutex> guard(wm::InputMutex());
  wm::WindowSystem* device = wm::Device();
  if (device == nullptr) return false;
  // A close request while one is queued or being handled changes nothing.
  if (event.kind == InputKind::CloseRequest && device->closeBusy.exchange(true)) return false;
  wm::StampedInput entry{event, 0, false};
  // Only the loop's own thread may read the clock; events from other threads are stamped
  // when the loop takes them (they are close and raise requests, which need no time).
  if (event.hasTime) {
    entry.time = event.time;
    entry.stamped = true;
  } else if (std::this_thread::get_id() == device->loopThread) {
    entry.time = device->backend->Now();
    entry.stamped = true;
  }
  device->input.push_back(entry);
  device->activity.fetch_add(1);
  device->backend->Wake();
  return true;
}

}  // namespace platform

int GetSystemMetrics(int index) {
  const platform::ScreenConfig& config = platform::CurrentConfig();
  switch (index) {
    case SM_CXSCREEN:
      return config.screenWidth;
    case SM_CYSCREEN:
      return config.screenHeight;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}

DWORD GetTickCount() { return static_cast<DWORD>(platform::wm::Now()); }

void Sleep(DWORD milliseconds) {
  platform::wm::WindowSystem* device = platform::wm::Device();
  if (device == nullptr) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  // Only the loop's thread has the device's clock; another thread just sleeps.
  if (std::this_thread::get_id() != device->loopThread) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  // What was drawn before the sleep shows during it; the headless clock moves by it.
  platform::wm::PauseShowingDrawing(*device, milliseconds);
}

BOOL MessageBeep(UINT) { return TRUE; }
