#pragma once

#include "wheel/TrundlexExport.h"

class QObject;
class QWidget;

// The library's entry points, resolved by name by a host that loads it at run
// time. A host creates a control by its programmatic identifier and then
// talks to it through Qt's meta-object system only (properties, invokable
// methods and signals by name), so it never links against the library.
extern "C" {

// Creates the control "Trundlex.MouseWheel" on `host` (the host owns it), or
// answers nullptr for an identifier the library does not know.
TRUNDLEX_EXPORT QObject* TrundlexCreateObject(const char* progId, QWidget* host);

// The library's version as major * 100 + minor (3.0 gives 300).
TRUNDLEX_EXPORT int TrundlexVersion();
}
