#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <new>
#include <thread>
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

    ~PagePool();

    std::size_t blockBytes() const { return bytes_; }
    // Null when the system gives no memory.
    void* take();
    void give(void* block);

    // Keeps `blocks` blocks ready ahead of take(), on a helper thread, every
    // page of each already touched, until called again with 0: a thread
    // that fills block after block then never waits for a page. A page's
    // first touch is what a new block costs; the helper pays it beside the
    // filler. Blocks made ahead and never taken go back to the system then.
    void keepAhead(std::size_t blocks);

    // keepAhead() for a scope.
    class Ahead
    {
    public:
        Ahead(PagePool& pool, std::size_t blocks) : pool_(pool) { pool_.keepAhead(blocks); }
        ~Ahead() { pool_.keepAhead(0); }
        Ahead(const Ahead&) = delete;
        Ahead& operator=(const Ahead&) = delete;

    private:
        PagePool& pool_;
    };

private:
    void* makeBlock() const;
    void makeAhead();

    const std::size_t bytes_;
    const std::size_t alignment_;
    const std::size_t spares_;
    std::mutex lock_;
    std::vector<void*> kept_;
    std::size_t ahead_ = 0;
    // Blocks the helper made that nobody took yet; they go back to the
    // system when it stops.
    std::vector<void*> ready_;
    bool closing_ = false;
    std::condition_variable needed_;
    std::thread helper_;
};

// Room on the heap for the large block the user-interface thread will ask
// for once rows read in the background come in (a view's layout of a long
// list). A helper thread makes its pages while the rows are still being
// read, as many as `wanted` says the rows read so far will need; when this
// goes, the room goes back to the heap, where that request finds it with
// its pages made. Every new page costs a fault on first use; taken this
// way, that cost is paid beside the read rather than after it. Pages never
// asked for are never made.
//
// Made and destroyed on the thread that will ask for the block: the room
// comes from that thread's heap.
class HeapReserve
{
public:
    // `wanted` is called on the helper thread now and then, and must be safe
    // there; it answers bytes, of which at most `most` are made.
    HeapReserve(std::size_t most, std::function<std::size_t()> wanted);
    // Stops the helper and gives the room back.
    ~HeapReserve();
    HeapReserve(const HeapReserve&) = delete;
    HeapReserve& operator=(const HeapReserve&) = delete;

    // The bytes made so far.
    std::size_t madeBytes() const;

private:
    void makePages();

    char* room_ = nullptr;
    std::size_t most_ = 0;
    std::function<std::size_t()> wanted_;
    std::size_t made_ = 0;
    mutable std::mutex lock_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::thread helper_;
};

} // namespace qv
