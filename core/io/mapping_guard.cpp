#include "core/io/mapping_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

namespace kinovo {

namespace {

// One guarded mapping. The signal handler reads the slots while other threads change them, so a
// slot is changed under a sequence count that is odd meanwhile: the handler takes a mapping's
// place only when the count was even and the same before and after it read the place, and never
// takes a half-written one for a mapping.
struct Slot {
    std::atomic<std::uint64_t> sequence{0};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::size_t> size{0};  // 0 while the slot is free
    std::atomic<bool> faulted{false};
};

static_assert(std::atomic<std::uint64_t>::is_always_lock_free &&
                  std::atomic<std::uintptr_t>::is_always_lock_free &&
                  std::atomic<std::size_t>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

// Process-wide by nature: a signal has one handler per process.
Slot g_slots[kMaxGuardedMappings];
struct sigaction g_previous {};
std::uintptr_t g_pageSize = 4096;
std::once_flag g_installOnce;
std::atomic<bool> g_installed{false};

// Hands a fault that is not ours to what handled SIGBUS before the guard. The default action (or
// an ignored SIGBUS, which a fault cannot be) is restored, and the signal raised again ends the
// process as it would have ended without the guard once this handler returns.
void PassOn(int signal, siginfo_t* info, void* context) {
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN &&
        g_previous.sa_handler != nullptr) {
        g_previous.sa_handler(signal);
        return;
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGBUS, &standard, nullptr);
    raise(SIGBUS);
}

// The slot whose mapping holds address, or null. Only reads lock-free atomics.
Slot* SlotHolding(std::uintptr_t address) {
    for (Slot& slot : g_slots) {
        const std::uint64_t before = slot.sequence.load(std::memory_order_acquire);
        if ((before & 1) != 0) {
            continue;
        }
        const std::uintptr_t begin = slot.begin.load(std::memory_order_relaxed);
        const std::size_t size = slot.size.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (slot.sequence.load(std::memory_order_relaxed) != before || size == 0) {
            continue;
        }
        if (address >= begin && address - begin < size) {
            return &slot;
        }
    }
    return nullptr;
}

// The SIGBUS handler: a fault inside a guarded mapping gets zeros from its page to the mapping's
// end (the whole rest of the file is gone, or going), so the read that faulted, and every later
// one, goes on; anything else is passed on. mmap here is the bare system call it is on Linux.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (Slot* slot = SlotHolding(address)) {
        const std::uintptr_t page = address & ~(g_pageSize - 1);
        const std::uintptr_t end = slot->begin.load(std::memory_order_relaxed) +
                                   slot->size.load(std::memory_order_relaxed);
        const std::uintptr_t pagesEnd = (end + g_pageSize - 1) & ~(g_pageSize - 1);
        void* zeros = mmap(reinterpret_cast<void*>(page), pagesEnd - page, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            slot->faulted.store(true, std::memory_order_relaxed);
            errno = savedErrno;
            return;
        }
    }
    errno = savedErrno;
    PassOn(signal, info, context);
}

void Install() {
    g_pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    g_installed = sigaction(SIGBUS, &action, &g_previous) == 0;
}

}  // namespace

int GuardMapping(const void* begin, std::size_t size) {
    std::call_once(g_installOnce, Install);
    if (!g_installed || size == 0) {
        return kNoGuardedMapping;
    }
    for (int k = 0; k < kMaxGuardedMappings; ++k) {
        Slot& slot = g_slots[k];
        std::uint64_t sequence = slot.sequence.load(std::memory_order_acquire);
        if ((sequence & 1) != 0 || slot.size.load(std::memory_order_relaxed) != 0 ||
            !slot.sequence.compare_exchange_strong(sequence, sequence + 1,
                                                   std::memory_order_acq_rel)) {
            continue;
        }
        std::atomic_thread_fence(std::memory_order_release);
        slot.begin.store(reinterpret_cast<std::uintptr_t>(begin), std::memory_order_relaxed);
        slot.size.store(size, std::memory_order_relaxed);
        slot.faulted.store(false, std::memory_order_relaxed);
        slot.sequence.store(sequence + 2, std::memory_order_release);
        return k;
    }
    return kNoGuardedMapping;
}

void UnguardMapping(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= kMaxGuardedMappings) {
        return;
    }
    Slot& slot = g_slots[slotIndex];
    // Only the slot's owner changes it once it is taken: the count is even here.
    const std::uint64_t sequence = slot.sequence.load(std::memory_order_relaxed);
    slot.sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    slot.begin.store(0, std::memory_order_relaxed);
    slot.size.store(0, std::memory_order_relaxed);
    slot.sequence.store(sequence + 2, std::memory_order_release);
}

bool GuardedMappingFaulted(int slotIndex) {
    return slotIndex >= 0 && slotIndex < kMaxGuardedMappings &&
           g_slots[slotIndex].faulted.load(std::memory_order_relaxed);
}

}  // namespace kinovo
