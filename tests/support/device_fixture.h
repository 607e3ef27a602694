// Throw-away folders and environment variables for the device's tests.
#pragma once

#include "tests/support/scratch.h"

namespace device_test {

using test_support::ReadFile;
using test_support::ScopedVariable;
using test_support::WriteFile;

// A fresh folder dravik-device-XXXXXX, removed with everything in it.
class TempFolder : public test_support::TempFolder {
 public:
  TempFolder() : test_support::TempFolder("dravik-device") {}
};

}  // namespace device_test
