// The recording window class and the helpers of the window tests.
#include "tests/platform/window/window_fixture.h"

#include "platform/gdi.h"

namespace window_test {

// Connects the recording window class to the test that is running. A window procedure is a plain
// function, so Procedure finds its test through this static pointer, which the constructor sets
// and the destructor clears; only one fixture can be current at a time. Messages are logged first,
// then offered to the test's handler, and go to DefWindowProcW when it gives no answer.
WindowTest* WindowTest::current = nullptr;

WindowTest::WindowTest(const platform::ScreenConfig& config) : device(config) { current = this; }

// Cleared before the members are destroyed: handler and log go before device, so a message
// arriving during the device's teardown must not reach them.
WindowTest::~WindowTest() { current = nullptr; }

LRESULT WindowTest::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowTest* test = current;
  if (test == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  test->log.push_back(Recorded{hwnd, message, wParam, lParam});
  if (test->handler) {
    // Any value counts as an answer, 0 included; only nullopt passes the message on.
    if (std::optional<LRESULT> answer = test->handler(hwnd, message, wParam, lParam))
      return *answer;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LPCWSTR WindowTest::Class(LPCWSTR name, UINT style, HBRUSH background) {
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = &WindowTest::Procedure;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  // A repeated name keeps the style and brush of its first registration, so a different brush
  // needs a different name.
  RegisterClassW(&wc);  // 0 when this test registered it already
  return name;
}

HWND WindowTest::Top(int x, int y, int width, int height, DWORD style, HWND owner) {
  return CreateWindowExW(0, Class(u"Recorder"), u"top", style, x, y, width, height, owner, nullptr,
                         nullptr, nullptr);
}

HWND WindowTest::Child(HWND parent, int x, int y, int width, int height, int id, DWORD style) {
  // For a child window the menu argument carries its id.
  return CreateWindowExW(0, Class(u"Recorder"), u"child", style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

std::vector<UINT> WindowTest::Sequence(std::initializer_list<UINT> kinds, HWND hwnd) const {
  std::vector<UINT> out;
  for (const Recorded& r : log) {
    if (hwnd != nullptr && r.hwnd != hwnd) continue;
    for (UINT k : kinds) {
      if (r.message == k) out.push_back(k);
    }
  }
  return out;
}

std::vector<Recorded> WindowTest::Of(UINT message, HWND hwnd) const {
  std::vector<Recorded> out;
  for (const Recorded& r : log) {
    if (r.message == message && (hwnd == nullptr || r.hwnd == hwnd)) out.push_back(r);
  }
  return out;
}

uint32_t ScreenPixel(platform::HeadlessDevice& device, int x, int y) {
  const platform::Surface& screen = device.Screen();
  // The top byte is masked off, leaving 0xRRGGBB.
  return screen.Row(y)[x] & 0x00FFFFFFu;
}

void PaintWith(HWND hwnd, COLORREF colour) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &client, brush);  // the paint DC keeps this to the update area
  DeleteObject(brush);
  EndPaint(hwnd, &paint);
}

}  // namespace window_test
