// Named kernel objects on Windows (a mutex that marks a running game, an event that asks it to
// come forward), for the host files that cannot meet <windows.h>.
#pragma once

#include <functional>
#include <string>

namespace platform::win32 {

enum class MutexOwner { ThisProcess, Another, Unknown };

// Creates or opens the named mutex `name` and takes it without waiting. ThisProcess: taken,
// `handle` holds it until CloseNamedObject or the end of the process (a mutex left behind by
// a process that died is taken too). Another: a running process holds it. Unknown: it could
// not be had at all.
MutexOwner TakeNamedMutex(const std::u16string& name, void*& handle);

// Releases and closes what TakeNamedMutex or StartEventListener returned (null: nothing).
void CloseNamedObject(void* handle);

// Creates the auto-reset event `name` and a thread that calls `onSignal` each time it is set,
// until StopEventListener. Null when it cannot be created.
void* StartEventListener(const std::u16string& name, std::function<void()> onSignal);
void StopEventListener(void* listener);

// Sets the event `name` of another process, first letting whoever takes it come to the
// foreground (the process that the user just started may hand that on). False when there is
// no such event.
bool SignalNamedEvent(const std::u16string& name);

}  // namespace platform::win32
