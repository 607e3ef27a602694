// The device's state object: what the headless device records, its clock, input from other
// threads, and a clean start after a stop.
#include <thread>

#include "platform/resources.h"
#include "platform/sound.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/support/test_resources.h"

namespace window_test {
namespace {

// Exercises the headless device as the rest of the platform sees it: requests for sounds and
// programs, the desktop window's title and icon, the clock, input from a second thread, and the
// state left after a device ends. Most cases use the fixture's device, make ordinary window calls
// and then ask the device what it recorded. The last one creates its own devices, one after the
// other, because it has to watch the first one go.
TEST_F(WindowTest, SoundsAndProgramsAreRecordedAsTheDeviceWasAskedForThem) {
  EXPECT_EQ(sndPlaySoundW(u"\\Windows\\Dravik_bomb.wav", SND_ASYNC), TRUE);
  EXPECT_EQ(sndPlaySoundW(u"\\Windows\\Dravik_erase.wav", SND_ASYNC), TRUE);
  EXPECT_EQ(sndPlaySoundW(nullptr, 0), TRUE);  // a stop: recorded as an empty name
  EXPECT_EQ(device.SoundsRequested(),
            (std::vector<std::u16string>{u"\\Windows\\Dravik_bomb.wav",
                                         u"\\Windows\\Dravik_erase.wav", u""}));
  ASSERT_NE(platform::CurrentBackend(), nullptr);
  EXPECT_EQ(platform::CurrentBackend()->Spawn({"xdg-open", "help.html"}).outcome,
            platform::SpawnOutcome::Started);
  EXPECT_EQ(device.Spawned(), (std::vector<std::vector<std::string>>{{"xdg-open", "help.html"}}));
}

TEST_F(WindowTest, TheMainWindowsTitleAndSmallIconReachTheDesktopWindow) {
  const HINSTANCE instance = test_resources::Register();
  HWND main = Top(0, 0, 100, 100);
  HWND other = Top(0, 0, 50, 50);
  SetWindowTextW(main, u"Dravik");
  // Set after the main window's title, so a device that simply kept the latest title would fail
  // the check below.
  SetWindowTextW(other, u"Not the game");
  EXPECT_EQ(device.Title(), u"Dravik");
  EXPECT_EQ(device.Icon(), nullptr);

  auto icon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(test_resources::IDI_ICON32), IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(icon, nullptr);
  SendMessageW(other, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  EXPECT_EQ(device.Icon(), nullptr);  // only the game's main window dresses the desktop window
  SendMessageW(main, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  const platform::Surface* shown = device.Icon();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->width, 16);
  ASSERT_EQ(shown->height, 16);
  // Both ends of the top row are compared with the resource's own pixels.
  EXPECT_EQ(shown->pixels[0], test_resources::Icon32Pixel(0, 0));
  EXPECT_EQ(shown->pixels[15], test_resources::Icon32Pixel(15, 0));
  // Loaded without LR_SHARED, so the test owns the icon and destroys it after the last look at the
  // pixels.
  DestroyIcon(icon);
}

TEST_F(WindowTest, TheClockMovesOnlyWhenTheTestOrASleepMovesIt) {
  EXPECT_EQ(GetTickCount(), 0u);
  device.Advance(1500);
  EXPECT_EQ(GetTickCount(), 1500u);
  Sleep(20);
  // Sleep moves the same clock without waiting for real time: 1500 + 20 = 1520.
  EXPECT_EQ(GetTickCount(), 1520u);
}

TEST_F(WindowTest, InputFromAnotherThreadWakesTheLoop) {
  HWND w = Top(0, 0, 100, 100);
  device.PumpMessages();
  // The queue was emptied above, so GetMessageW goes idle and runs this hook. Joining the thread
  // inside it means that the key is delivered before the hook returns.
  device.SetIdleHook([] {
    std::thread listener([] {
      platform::DeliverInput(platform::InputEvent{platform::InputKind::KeyDown, 0, 0, 'Q'});
    });
    listener.join();
  });
  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  // The event names no window; the key goes to the only one there is.
  EXPECT_EQ(msg.hwnd, w);
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('Q'));
}

// A plain TEST, since the fixture would keep a device of its own running throughout.
TEST(WindowDevice, EachDeviceStartsFresh) {
  HWND stale = nullptr;
  {
    platform::HeadlessDevice first;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"Fresh";
    ASSERT_NE(RegisterClassW(&wc), 0);
    stale = CreateWindowExW(0, u"Fresh", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr);
    SetTimer(stale, 1, 10, nullptr);
    // The timer and the message are left pending on purpose, to show that neither reaches the
    // second device.
    PostMessageW(stale, WM_USER, 0, 0);
  }
  EXPECT_FALSE(platform::DeviceRunning());
  EXPECT_EQ(platform::CurrentBackend(), nullptr);
  platform::HeadlessDevice second;
  EXPECT_FALSE(IsWindow(stale)) << "handles are never reused";
  WNDCLASSW wc{};
  wc.lpfnWndProc = &DefWindowProcW;
  wc.lpszClassName = u"Fresh";
  // Registering a name that is still taken would return 0.
  EXPECT_NE(RegisterClassW(&wc), 0) << "classes went with the first device";
  MSG msg;
  EXPECT_EQ(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE), FALSE) << "so did its queue";
}

}  // namespace
}  // namespace window_test
