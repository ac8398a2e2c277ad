#pragma once

// Which processor a stretch of this process's work ran on.
//
// On a virtual machine the processors are not all alike: one whose host
// core is shared with a busy neighbour runs the same work half again as
// long, and a process keeps the processor it starts on. A first open and the
// sqlite3 tool each land on one at random, so one landing on a slow
// processor and the other on a quick one would be compared as if the code
// were slower or quicker. The open is therefore watched while it runs, and
// the tool run on the processor that ran most of its statements (the work
// the tool does too).

#include <atomic>
#include <map>
#include <thread>

namespace qv::bench
{

class ProcessorShare
{
public:
    // Starts watching every thread of this process (those made later too).
    ProcessorShare();
    ~ProcessorShare();
    ProcessorShare(const ProcessorShare&) = delete;
    ProcessorShare& operator=(const ProcessorShare&) = delete;

    struct Result {
        int processor = -1; // the one that ran the most of the work; -1 unknown
        double share = 0;   // its part of all the work watched
    };
    // Stops watching; where the work ran: each thread's `weight` (its
    // time in statements, say) spread over the processors in the shares
    // that thread ran on them. Without weights, every thread's own time.
    Result stop(const std::map<int, double>& weights = {});

private:
    void watch();
    // Ends the watching thread, if it still runs.
    void halt();
    void sample();

    std::atomic<bool> stop_{false};
    // Per thread, its time on a processor so far (ns), and the time it ran
    // on each processor since watching began.
    std::map<int, unsigned long long> seen_;
    std::map<int, std::map<int, unsigned long long>> busy_;
    int own_ = 0;
    std::thread thread_;
};

// Runs the calling thread, and what it starts after, on `processor` only;
// false when it cannot.
bool KeepToProcessor(int processor);

// The calling thread's own number, as the watch knows it.
int ThisThread();

} // namespace qv::bench
