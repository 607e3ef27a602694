// The drawing calls a paint spends its time in, each alone on a 640 by 480 bitmap: a fill of
// the whole bitmap, a copy of the whole bitmap, the logo's keyed copy, and a new bitmap of the
// window's size made and deleted.
#include <benchmark/benchmark.h>

#include "platform/gdi.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Canvas {
  Canvas() {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    kept = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  }
  ~Canvas() {
    SelectObject(dc, kept);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ kept = nullptr;
};

void BM_PatBltWholeBitmap(benchmark::State& state) {
  Canvas canvas;
  HBRUSH brush = CreateSolidBrush(RGB(0, 127, 0));
  HGDIOBJ kept = SelectObject(canvas.dc, brush);
  for (auto _ : state) PatBlt(canvas.dc, 0, 0, kWidth, kHeight, PATCOPY);
  SelectObject(canvas.dc, kept);
  DeleteObject(brush);
}
BENCHMARK(BM_PatBltWholeBitmap)->Unit(benchmark::kMicrosecond);

void BM_BitBltWholeBitmap(benchmark::State& state) {
  Canvas from;
  Canvas to;
  for (auto _ : state) BitBlt(to.dc, 0, 0, kWidth, kHeight, from.dc, 0, 0, SRCCOPY);
}
BENCHMARK(BM_BitBltWholeBitmap)->Unit(benchmark::kMicrosecond);

// The logo's size, with a white key, about half of its pixels kept.
void BM_TransparentImageLogo(benchmark::State& state) {
  Canvas canvas;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP logo = CreateCompatibleBitmap(dc, 137, 48);
  HGDIOBJ kept = SelectObject(dc, logo);
  PatBlt(dc, 0, 0, 137, 48, WHITENESS);
  for (int y = 0; y < 48; ++y) {
    for (int x = (y % 2); x < 137; x += 2) SetPixel(dc, x, y, RGB(200, 100, 0));
  }
  SelectObject(dc, kept);
  for (auto _ : state) {
    TransparentImage(canvas.dc, 406, 48, 137, 48, logo, 0, 0, 137, 48, RGB(255, 255, 255));
  }
  DeleteObject(logo);
  DeleteDC(dc);
}
BENCHMARK(BM_TransparentImageLogo)->Unit(benchmark::kMicrosecond);

void BM_NewWindowSizedBitmap(benchmark::State& state) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (auto _ : state) {
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    benchmark::DoNotOptimize(bitmap);
    DeleteObject(bitmap);
  }
  DeleteDC(dc);
}
BENCHMARK(BM_NewWindowSizedBitmap)->Unit(benchmark::kMicrosecond);

}  // namespace
