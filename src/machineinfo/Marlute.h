#pragma once

#include "machineinfo/MarluteExport.h"

#include <QString>

class QObject;

namespace marlute
{

// The library's version: 1.4.0.
constexpr int VersionMajor = 1;
constexpr int VersionMinor = 4;
constexpr int VersionRevision = 0;

// The library's own title, on its message box.
MARLUTE_EXPORT QString Title();

// The library's one message box (OK only) goes through this hook, so that a
// test can answer it. nullptr restores the ordinary box.
using MessageHook = void (*)(const QString& text, const QString& title);
MARLUTE_EXPORT void SetMessageHook(MessageHook hook);
MARLUTE_EXPORT void ShowMessage(const QString& text);

} // namespace marlute

// The library's entry point, resolved by name by a host that loads it at run
// time: creates "Marlute.clsGather" (the caller owns it) or answers nullptr
// for an identifier the library does not know. The host reaches the object
// through Qt's meta-object system only (invokable methods and properties by
// name), so it never links against the library.
extern "C" {
MARLUTE_EXPORT QObject* MarluteCreateObject(const char* progId);
}
