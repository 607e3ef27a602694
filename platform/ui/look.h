// The device's one look for its standard controls: colours and sizes shared by bars, menus and
// dialogs.
#pragma once

#include "platform/types.h"

namespace platform::ui {

// Colours (COLORREF, 0x00BBGGRR).
inline constexpr COLORREF kFace = RGB(192, 192, 192);        // bars, dialogs, buttons
inline constexpr COLORREF kFaceLight = RGB(255, 255, 255);   // raised edge, field background
inline constexpr COLORREF kFaceShadow = RGB(128, 128, 128);  // sunken edge, disabled text
inline constexpr COLORREF kFrame = RGB(0, 0, 0);             // one-pixel frames
inline constexpr COLORREF kText = RGB(0, 0, 0);
inline constexpr COLORREF kCaption = RGB(0, 0, 128);          // caption bar
inline constexpr COLORREF kCaptionText = RGB(255, 255, 255);  // bold, on the caption bar
inline constexpr COLORREF kHighlight = RGB(0, 0, 128);        // chosen menu item
inline constexpr COLORREF kHighlightText = RGB(255, 255, 255);

// Sizes in device pixels.
inline constexpr int kCommandBarHeight = 26;
inline constexpr int kCaptionHeight = 20;
inline constexpr int kCaptionButtonWidth = 22;  // the caption's OK and close buttons
inline constexpr int kUiFontHeight = 12;        // text of bars, menus, captions and message boxes
inline constexpr int kMenuItemHeight = 18;
inline constexpr int kButtonHeight = 22;  // push buttons of message boxes

}  // namespace platform::ui
