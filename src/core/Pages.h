#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace qv
{

// Large blocks of one size, for the rows and nodes of long lists, taken
// from the system with every page made in one step: a list of many rows
// then pays one call a block rather than a page fault every few rows. A few
// freed blocks are kept for the next list (a list filled again, a window
// opened again), which then finds its memory in place.
//
// Blocks may be taken and given back on any thread.
class PagePool
{
public:
    // `alignment`: 0, or a power of two that is a multiple of the page size
    // (a block can then be found from any address inside it).
    PagePool(std::size_t bytes, std::size_t alignment, std::size_t spares);
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;

    std::size_t blockBytes() const { return bytes_; }
    // Null when the system gives no memory.
    void* take();
    void give(void* block);

private:
    const std::size_t bytes_;
    const std::size_t alignment_;
    const std::size_t spares_;
    std::mutex lock_;
    std::vector<void*> kept_;
};

} // namespace qv
