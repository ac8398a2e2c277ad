#include "Pages.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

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

void* AllocatePages(std::size_t bytes)
{
    return bytes ? mapPages(bytes) : nullptr;
}

void FreePages(void* memory, std::size_t bytes)
{
    if (memory)
        munmap(memory, bytes);
}

PagePool::PagePool(std::size_t bytes, std::size_t alignment, std::size_t spares)
    : bytes_(bytes), alignment_(alignment), spares_(spares)
{
}

PagePool::~PagePool()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        closing_ = true;
    }
    needed_.notify_all();
    if (helper_.joinable())
        helper_.join();
    for (void* block : kept_)
        munmap(block, bytes_);
    for (void* block : ready_)
        munmap(block, bytes_);
}

void* PagePool::makeBlock() const
{
    return alignment_ ? mapAlignedPages(bytes_, alignment_) : mapPages(bytes_);
}

void* PagePool::take()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        std::vector<void*>& from = kept_.empty() ? ready_ : kept_;
        if (!from.empty()) {
            void* block = from.back();
            from.pop_back();
            if (ahead_ > 0)
                needed_.notify_one();
            return block;
        }
    }
    return makeBlock();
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

void PagePool::keepAhead(std::size_t blocks)
{
    std::vector<void*> unused;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        ahead_ = std::min(blocks, spares_);
        if (ahead_ == 0)
            unused = std::exchange(ready_, {});
        if (ahead_ > 0 && !helper_.joinable()) {
            try {
                helper_ = std::thread([this] { makeAhead(); });
            } catch (...) {
                // No helper: blocks are made as they are taken.
                ahead_ = 0;
            }
        }
    }
    needed_.notify_one();
    for (void* block : unused)
        munmap(block, bytes_);
}

void PagePool::makeAhead()
{
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        needed_.wait(guard, [this] { return closing_ || kept_.size() + ready_.size() < ahead_; });
        if (closing_)
            return;
        guard.unlock();
        auto* block = static_cast<volatile char*>(makeBlock());
        // Made by the system, each page is still touched for the first time
        // by whoever writes it first; here that is the helper.
        if (block)
            for (std::size_t at = 0; at < bytes_; at += page)
                block[at] = 0;
        guard.lock();
        if (!block) {
            ahead_ = 0;
            continue;
        }
        if (ahead_ > 0)
            ready_.push_back(const_cast<char*>(block));
        else
            munmap(const_cast<char*>(block), bytes_);
    }
}

namespace
{

// The heap keeps large free blocks for the next request instead of giving
// each back to the system as it is freed, and serves large requests itself:
// a reserve given back is then what the next large request gets. The bounds
// are the largest the allocator would pick by itself.
void keepLargeBlocksOnTheHeap()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
}

} // namespace

HeapReserve::HeapReserve(std::size_t most, std::function<std::size_t()> wanted)
    : wanted_(std::move(wanted))
{
    keepLargeBlocksOnTheHeap();
    room_ = most ? static_cast<char*>(std::malloc(most)) : nullptr;
    if (!room_)
        return;
    most_ = most;
    try {
        helper_ = std::thread([this] { makePages(); });
    } catch (...) {
        // No helper: the room is given back unmade.
    }
}

HeapReserve::~HeapReserve()
{
    if (helper_.joinable()) {
        {
            const std::lock_guard guard(lock_);
            stop_ = true;
        }
        stopped_.notify_all();
        helper_.join();
    }
    std::free(room_);
}

std::size_t HeapReserve::madeBytes() const
{
    const std::lock_guard guard(lock_);
    return made_;
}

void HeapReserve::makePages()
{
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    // A few pages at a time: the owner that wants its room back waits at
    // most for those.
    const std::size_t step = 32 * page;
    auto* room = static_cast<volatile char*>(room_);
    std::unique_lock guard(lock_);
    while (!stop_ && made_ < most_) {
        guard.unlock();
        std::size_t target = 0;
        try {
            target = std::min(wanted_(), most_);
        } catch (...) {
            target = 0;
        }
        guard.lock();
        while (!stop_ && made_ < target) {
            const std::size_t end = std::min(made_ + step, target);
            guard.unlock();
            // A write to each page makes it; the room holds nothing yet.
            std::size_t at = made_;
            for (; at < end; at += page)
                room[at] = 0;
            guard.lock();
            made_ = at;
        }
        stopped_.wait_for(guard, std::chrono::milliseconds(1), [this] { return stop_; });
    }
}

} // namespace qv
