#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The frame that holds a contract page's inputs ("fraContract"): its
// caption, its place within the page and the input that takes the focus
// while it shows.
inline records::FrameSpec ContractFrame(const char* caption, QRect place, records::InputRef focus)
{
    return records::FrameSpec{QStringLiteral("fraContract"), QString::fromLatin1(caption), place,
                              focus};
}

} // namespace qv
