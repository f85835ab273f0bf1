// Guards the reading of mapped files against the file being shortened while it is read. A read of
// a mapped page that lies wholly past the file's end raises SIGBUS, which would end the process;
// under the guard, the fault instead replaces the mapping from that page on with zero-filled
// memory and notes that the file changed, so the read goes on over zeros and its owner, asking
// afterwards, throws away what it gave. Faults anywhere else go to whatever handled SIGBUS
// before (by default they still end the process). The guard is process-wide and installed the
// first time a mapping is guarded; a few dozen mappings can be guarded at once.
#pragma once

#include <cstddef>

namespace kinovo {

// Mappings guarded at once; a further one is refused (the caller reads its file instead).
inline constexpr int kMaxGuardedMappings = 64;
inline constexpr int kNoGuardedMapping = -1;

// Puts the mapping of size bytes at begin (where mmap placed it, on a page) under the guard, and
// gives its slot, or kNoGuardedMapping when no slot is free or the guard cannot be installed.
int GuardMapping(const void* begin, std::size_t size);

// Takes the mapping in slot out of the guard, before it is unmapped.
void UnguardMapping(int slot);

// Whether a read of the mapping in slot met a page past the file's end since it was guarded.
bool GuardedMappingFaulted(int slot);

}  // namespace kinovo
