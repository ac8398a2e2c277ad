#pragma once

#include "core/ErrorHandler.h"

namespace qv
{

inline constexpr int kMaxKeyAttempts = 100;

inline bool IsDuplicateKeyError(const Error& e)
{
    return e.description().contains(QLatin1String("unique"), Qt::CaseInsensitive);
}

template <typename Attempt> void RetryOnDuplicateKey(Attempt attempt)
{
    for (int offset = 0;; ++offset) {
        try {
            attempt(offset);
            return;
        } catch (const Error& e) {
            if (!IsDuplicateKeyError(e) || offset + 1 >= kMaxKeyAttempts)
                throw;
        }
    }
}

} // namespace qv
