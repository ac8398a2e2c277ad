#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace qv
{

// Memory taken straight from the system with its pages made at once, and
// given straight back: for a large buffer that is filled whole and freed
// whole. Null when the system gives none.
void* AllocatePages(std::size_t bytes);
void FreePages(void* memory, std::size_t bytes);

// The same for a container's elements.
template <typename T> struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <typename U> PageAllocator(const PageAllocator<U>&) {}
    T* allocate(std::size_t n)
    {
        if (void* memory = AllocatePages(n * sizeof(T)))
            return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t n) { FreePages(p, n * sizeof(T)); }
    template <typename U> bool operator==(const PageAllocator<U>&) const { return true; }
};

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
