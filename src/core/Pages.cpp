#include "Pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace qv
{

namespace
{

void* mapPages(std::size_t bytes)
{
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void* mapAlignedPages(std::size_t bytes, std::size_t alignment)
{
    // Reserved with room to spare, trimmed to the aligned part, and only
    // that part's pages made.
    void* memory = mmap(nullptr, bytes + alignment, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t aligned = (start + alignment - 1) & ~std::uintptr_t(alignment - 1);
    const std::uintptr_t end = start + bytes + alignment;
    if (aligned > start)
        munmap(memory, aligned - start);
    if (end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    void* block = reinterpret_cast<void*>(aligned);
    if (mmap(block, bytes, PROT_READ | PROT_WRITE,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_POPULATE, -1, 0) == MAP_FAILED) {
        munmap(block, bytes);
        return nullptr;
    }
    return block;
}

} // namespace

PagePool::PagePool(std::size_t bytes, std::size_t alignment, std::size_t spares)
    : bytes_(bytes), alignment_(alignment), spares_(spares)
{
}

void* PagePool::take()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (!kept_.empty()) {
            void* block = kept_.back();
            kept_.pop_back();
            return block;
        }
    }
    return alignment_ ? mapAlignedPages(bytes_, alignment_) : mapPages(bytes_);
}

void PagePool::give(void* block)
{
    if (!block)
        return;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (kept_.size() < spares_) {
            kept_.push_back(block);
            return;
        }
    }
    munmap(block, bytes_);
}

} // namespace qv
