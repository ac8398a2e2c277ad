/*
 * Creates the wheel control for a host that knows it by name, whose letter case is ignored.
 */
#include "Trundlex.h"

#include "MouseWheel.h"

#include <cstring>

extern "C" {

QObject* TrundlexCreateObject(const char* progId, QWidget* host)
{
    if (!progId || qstricmp(progId, "Trundlex.MouseWheel") != 0)
        return nullptr;
    return new trundlex::MouseWheel(host);
}

int TrundlexVersion()
{
    return 300;
}
}
