#include "core/io/output_cleanup.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

namespace kinovo {

namespace {

constexpr int kSignalCount = sizeof kOutputCleanupSignals / sizeof kOutputCleanupSignals[0];

// One live temporary. The handler reads the slots while threads change them: a slot changes
// under a sequence count that is odd meanwhile, and the handler removes the path it copied only
// when the count was even and the same before and after the copy. The path's characters are
// atomics, so the copy races with nothing.
struct Slot {
    std::atomic<std::uint64_t> sequence{0};
    std::atomic<char> path[kMaxTemporaryPath]{};  // empty while the slot is free
};

static_assert(std::atomic<char>::is_always_lock_free &&
                  std::atomic<std::uint64_t>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

// Process-wide by nature: a signal has one handler per process.
Slot g_slots[kMaxLiveTemporaries];
struct sigaction g_previous[kSignalCount] {};
std::once_flag g_installOnce;

void RemoveLiveTemporaries() {
    char path[kMaxTemporaryPath];
    for (Slot& slot : g_slots) {
        const std::uint64_t before = slot.sequence.load(std::memory_order_acquire);
        if ((before & 1) != 0) {
            continue;
        }
        std::size_t length = 0;
        while (length + 1 < kMaxTemporaryPath &&
               (path[length] = slot.path[length].load(std::memory_order_relaxed)) != '\0') {
            ++length;
        }
        path[length] = '\0';
        std::atomic_thread_fence(std::memory_order_acquire);
        if (length > 0 && slot.sequence.load(std::memory_order_relaxed) == before) {
            unlink(path);
        }
    }
}

// The handler: the temporaries go, then the signal's earlier action is restored and the signal
// raised again. It is held until this handler returns, and then ends the program as it would have
// ended it, or reaches the program's own handler.
void OnInterrupt(int signal) {
    const int savedErrno = errno;
    RemoveLiveTemporaries();
    for (int k = 0; k < kSignalCount; ++k) {
        if (kOutputCleanupSignals[k] == signal) {
            sigaction(signal, &g_previous[k], nullptr);
        }
    }
    raise(signal);
    errno = savedErrno;
}

void Install() {
    for (int k = 0; k < kSignalCount; ++k) {
        const int signal = kOutputCleanupSignals[k];
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;  // ignored (nohup, a background job): it stays so
        }
        g_previous[k] = current;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        for (const int other : kOutputCleanupSignals) {
            sigaddset(&action.sa_mask, other);  // one cleanup at a time
        }
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

int RegisterTemporary(const std::string& path) {
    if (path.empty() || path.size() >= kMaxTemporaryPath) {
        return -1;
    }
    for (int k = 0; k < kMaxLiveTemporaries; ++k) {
        Slot& slot = g_slots[k];
        std::uint64_t sequence = slot.sequence.load(std::memory_order_acquire);
        if ((sequence & 1) != 0 || slot.path[0].load(std::memory_order_relaxed) != '\0' ||
            !slot.sequence.compare_exchange_strong(sequence, sequence + 1,
                                                   std::memory_order_acq_rel)) {
            continue;
        }
        std::atomic_thread_fence(std::memory_order_release);
        for (std::size_t i = 0; i < path.size(); ++i) {
            slot.path[i].store(path[i], std::memory_order_relaxed);
        }
        slot.path[path.size()].store('\0', std::memory_order_relaxed);
        slot.sequence.store(sequence + 2, std::memory_order_release);
        return k;
    }
    return -1;
}

void UnregisterTemporary(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= kMaxLiveTemporaries) {
        return;
    }
    Slot& slot = g_slots[slotIndex];
    // Only the slot's owner changes a taken slot: the count is even here.
    const std::uint64_t sequence = slot.sequence.load(std::memory_order_relaxed);
    slot.sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    slot.path[0].store('\0', std::memory_order_relaxed);
    slot.sequence.store(sequence + 2, std::memory_order_release);
}

void InstallOutputCleanup() {
    std::call_once(g_installOnce, Install);
}

}  // namespace kinovo
