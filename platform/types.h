// Basic types, handles, structures and helper macros of the handheld's programming interface.
#pragma once

#include <cstddef>
#include <cstdint>

// Text is UTF-16 on the device: one WCHAR is one 16-bit code unit.
using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using TCHAR = WCHAR;

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using BOOL = int32_t;
using ATOM = uint16_t;
using COLORREF = DWORD;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPVOID = void*;
using LPCVOID = const void*;

// Message parameters are wide enough to carry a pointer on this machine.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;
using ULONG_PTR = uintptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles are opaque pointers, one distinct type for each kind of object.
using HANDLE = void*;
using HGDIOBJ = void*;
#define DRAVIK_DECLARE_HANDLE(name) \
  struct name##__;                  \
  using name = name##__*
DRAVIK_DECLARE_HANDLE(HWND);
DRAVIK_DECLARE_HANDLE(HINSTANCE);
DRAVIK_DECLARE_HANDLE(HDC);
DRAVIK_DECLARE_HANDLE(HBITMAP);
DRAVIK_DECLARE_HANDLE(HBRUSH);
DRAVIK_DECLARE_HANDLE(HFONT);
DRAVIK_DECLARE_HANDLE(HPEN);
DRAVIK_DECLARE_HANDLE(HICON);
DRAVIK_DECLARE_HANDLE(HMENU);
DRAVIK_DECLARE_HANDLE(HKEY);
DRAVIK_DECLARE_HANDLE(HRSRC);
DRAVIK_DECLARE_HANDLE(HRGN);
#undef DRAVIK_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using PHKEY = HKEY*;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Word and colour helpers.
constexpr WORD LOWORD(uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(
      static_cast<int32_t>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16)));
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
  return static_cast<WPARAM>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// A resource named by number travels in a string pointer whose value is below 0x10000.
inline LPCWSTR MAKEINTRESOURCEW(uintptr_t id) { return reinterpret_cast<LPCWSTR>(id & 0xFFFF); }
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }
