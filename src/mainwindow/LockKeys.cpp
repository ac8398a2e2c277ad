#include "LockKeys.h"

#include <QGuiApplication>

#ifdef QV_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace qv
{

std::optional<LockKeyState> ReadLockKeys()
{
#ifdef QV_HAVE_X11
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    // Num Lock is whichever modifier the keyboard map binds it to.
    const unsigned int numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    LockKeyState keys;
    keys.capsLock = (state.locked_mods & LockMask) != 0;
    keys.numLock = numMask != 0 && (state.locked_mods & numMask) != 0;
    return keys;
#else
    return std::nullopt;
#endif
}

} // namespace qv
