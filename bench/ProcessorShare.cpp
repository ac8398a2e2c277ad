#include "ProcessorShare.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sched.h>
#include <unistd.h>

namespace qv::bench
{

namespace
{

// A whole small file of /proc into `buf`; its length, or -1.
int ReadSmall(const char* path, char* buf, int size)
{
    FILE* f = std::fopen(path, "re");
    if (!f)
        return -1;
    const std::size_t n = std::fread(buf, 1, std::size_t(size - 1), f);
    std::fclose(f);
    buf[n] = '\0';
    return int(n);
}

// The processor a thread last ran on: the 39th field of its stat, counted
// after its name (which may hold spaces and parentheses).
int LastProcessor(const char* stat)
{
    const char* p = std::strrchr(stat, ')');
    if (!p)
        return -1;
    // Field 3 follows the name; 36 fields on is the 39th.
    for (int field = 2; field < 39 && p; ++field)
        p = std::strchr(p + 1, ' ');
    return p ? std::atoi(p + 1) : -1;
}

} // namespace

ProcessorShare::ProcessorShare() : own_(-1)
{
    sample(); // each thread's time so far is where watching begins
    busy_.clear();
    thread_ = std::thread([this] { watch(); });
}

ProcessorShare::~ProcessorShare()
{
    halt();
}

void ProcessorShare::halt()
{
    if (thread_.joinable()) {
        stop_ = true;
        thread_.join();
    }
}

void ProcessorShare::watch()
{
    own_ = ThisThread();
    while (!stop_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        sample();
    }
}

void ProcessorShare::sample()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return;
    char path[64];
    char buf[1024];
    while (const dirent* e = readdir(tasks)) {
        const int tid = std::atoi(e->d_name);
        if (tid <= 0 || tid == own_)
            continue;
        std::snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", tid);
        if (ReadSmall(path, buf, sizeof buf) <= 0)
            continue;
        const unsigned long long ran = std::strtoull(buf, nullptr, 10);
        std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", tid);
        if (ReadSmall(path, buf, sizeof buf) <= 0)
            continue;
        const int processor = LastProcessor(buf);
        // A thread first seen now started while watching: all its time
        // counts.
        unsigned long long& before = seen_.try_emplace(tid, 0ull).first->second;
        if (processor >= 0 && ran > before)
            busy_[tid][processor] += ran - before;
        before = ran;
    }
    closedir(tasks);
}

ProcessorShare::Result ProcessorShare::stop(const std::map<int, double>& weights)
{
    halt();
    sample();
    std::map<int, double> onProcessor;
    for (const auto& [tid, processors] : busy_) {
        double ran = 0;
        for (const auto& [processor, ns] : processors)
            ran += double(ns);
        const auto weight = weights.find(tid);
        if (ran <= 0 || (!weights.empty() && weight == weights.end()))
            continue;
        const double scale = weights.empty() ? 1.0 : weight->second / ran;
        for (const auto& [processor, ns] : processors)
            onProcessor[processor] += double(ns) * scale;
    }
    Result r;
    double all = 0, most = 0;
    for (const auto& [processor, ns] : onProcessor) {
        all += ns;
        if (ns > most) {
            most = ns;
            r.processor = processor;
        }
    }
    r.share = all > 0 ? most / all : 0;
    return r;
}

bool KeepToProcessor(int processor)
{
    if (processor < 0 || processor >= CPU_SETSIZE)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

int ThisThread()
{
    return int(gettid());
}

} // namespace qv::bench
