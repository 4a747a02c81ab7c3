#pragma once
// How much memory the system can still give the program.

#include <cstdint>
#include <optional>

// The system's own estimate of the memory it can give without swapping
// (MemAvailable in /proc/meminfo), in bytes; nothing where it gives none.
std::optional<std::uint64_t> AvailableMemory();

// For tests: AvailableMemory() answers `bytes` from now on; nothing goes back
// to asking the system.
void SetAvailableMemoryForTesting(std::optional<std::uint64_t> bytes);

// For tests: AvailableMemory() answers `bytes` while one lives, and asks the
// system again after.
class ScopedAvailableMemory {
 public:
  explicit ScopedAvailableMemory(std::uint64_t bytes) { SetAvailableMemoryForTesting(bytes); }
  ~ScopedAvailableMemory() { SetAvailableMemoryForTesting(std::nullopt); }
  ScopedAvailableMemory(const ScopedAvailableMemory&) = delete;
  ScopedAvailableMemory& operator=(const ScopedAvailableMemory&) = delete;
};
