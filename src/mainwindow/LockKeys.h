#pragma once

#include <optional>

namespace qv
{

struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
};

// The toggle states of Caps Lock and Num Lock where the platform tells them
// (the X11 keyboard extension); nothing where it cannot.
std::optional<LockKeyState> ReadLockKeys();

} // namespace qv
