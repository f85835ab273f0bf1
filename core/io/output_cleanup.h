// What an interrupted program leaves of the outputs it was writing: nothing half-written. Every
// output file is written to a temporary first (temporary_file.h), which is registered here while
// it lives; once InstallOutputCleanup has run, SIGINT, SIGTERM and SIGHUP remove every registered
// temporary before the program ends as the signal would have ended it. Outputs already renamed
// into place are whole and stay. The registry is process-wide, as signals are, and its handler
// touches nothing but lock-free atomics and unlink.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string>

namespace kinovo {

// The signals after which the temporaries are removed.
inline constexpr int kOutputCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Temporaries registered at once, and the longest path one may have; beyond either, a temporary
// is written unregistered (an interruption may then leave it).
inline constexpr int kMaxLiveTemporaries = 64;
inline constexpr std::size_t kMaxTemporaryPath = 4096;

// Registers a temporary file, giving its slot, or -1 when it cannot be registered.
int RegisterTemporary(const std::string& path);
// Takes the temporary of slot out of the registry (-1: none), once it was renamed or removed.
void UnregisterTemporary(int slot);

// For the programs' main(): from here on, the signals above remove every registered temporary,
// then end the program as they would have (or, where the program had handlers of its own, go on
// to them). A signal the program ignores stays ignored. Calling it again does nothing.
void InstallOutputCleanup();

}  // namespace kinovo
