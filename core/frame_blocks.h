// Solving a take's frames side by side. The methods solve each frame on its own, so the frames are
// handed out in blocks to whichever thread is free: the threads finish together, progress is told
// often enough, and the result does not depend on which thread solved which frame.
#pragma once

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace kinovo {

inline constexpr std::uint32_t kBlockFrames = 128;

// The cores this process may run on: those its affinity allows (taskset and container limits
// narrow them, which the library's count of the machine's cores ignores), at least one.
inline unsigned UsableCores() {
#if defined(__linux__)
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&cores));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// The threads worth starting for frames: as many as asked (0: one per core), no more than there
// are blocks.
inline unsigned FrameThreads(unsigned asked, std::uint32_t frames) {
    const unsigned cores = UsableCores();
    return std::min(asked == 0 ? cores : asked, std::max(1u, frames / kBlockFrames));
}

// Runs work(0) to work(n - 1) side by side, work(0) on the calling thread, and returns when all
// are done. Work a thread cannot be started for is done on the calling thread; work must not throw.
template <class Work>
void RunSideBySide(unsigned n, Work work) {
    std::vector<std::thread> threads;
    std::vector<unsigned> here{0};
    for (unsigned i = 1; i < n; ++i) {
        try {
            threads.emplace_back(work, i);
        } catch (const std::system_error&) {
            here.push_back(i);
        }
    }
    for (const unsigned i : here) {
        work(i);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// Makes one worker per thread with makeWorker() (state of its own, such as a figure to pose) and
// has the workers solve the blocks [first, end) of frames, the calling thread among them. The
// calling thread alone tells progress the share done; an answer of false stops the handing out.
// False when cancelled so.
template <class MakeWorker>
bool ForEachFrameBlock(std::uint32_t frames, unsigned threads,
                       const std::function<bool(double)>& progress, MakeWorker makeWorker) {
    std::atomic<std::uint32_t> nextBlock{0};
    std::atomic<std::uint32_t> done{0};
    std::atomic<bool> cancelled{false};
    const auto work = [&](bool tellProgress) {
        auto solve = makeWorker();
        for (;;) {
            const std::uint32_t first = nextBlock.fetch_add(kBlockFrames);
            if (first >= frames || cancelled) {
                return;
            }
            const std::uint32_t end = std::min(frames, first + kBlockFrames);
            solve(first, end);
            const std::uint32_t solved = done.fetch_add(end - first) + (end - first);
            if (tellProgress && progress && !progress(static_cast<double>(solved) / frames)) {
                cancelled = true;
            }
        }
    };
    RunSideBySide(threads, [&work](unsigned i) { work(i == 0); });
    return !cancelled;
}

}  // namespace kinovo
