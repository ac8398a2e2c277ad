/*
 * Exports the marked symbols while TRUNDLEX_LIBRARY is defined and imports them otherwise.
 */
#pragma once

#include <QtGlobal>

#if defined(TRUNDLEX_LIBRARY)
#define TRUNDLEX_EXPORT Q_DECL_EXPORT
#else
#define TRUNDLEX_EXPORT Q_DECL_IMPORT
#endif
