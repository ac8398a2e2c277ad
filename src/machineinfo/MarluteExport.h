/*
 * Exports marked symbols while the library is built, imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(MARLUTE_LIBRARY)
#define MARLUTE_EXPORT Q_DECL_EXPORT
#else
#define MARLUTE_EXPORT Q_DECL_IMPORT
#endif
