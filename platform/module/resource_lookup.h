// Finding a module's resources by id, shared by the string, picture and template loaders.
#pragma once

#include "platform/resources.h"

namespace platform::gdi {

// The number a resource name stands for: MAKEINTRESOURCEW(id), or a string "#id". False for
// NULL and for names that are not numbers (this device's tables hold numbered resources only).
bool ResourceId(LPCWSTR name, UINT* id);

// The embedded picture with this name among the bitmaps (or icons) of `instance`, or nullptr.
const ResourceBlob* FindBitmapBlob(HINSTANCE instance, LPCWSTR name);
const ResourceBlob* FindIconBlob(HINSTANCE instance, LPCWSTR name);

// Drops every decoded picture kept for reuse (a module's table changed).
void ForgetDecodedPictures();

}  // namespace platform::gdi
