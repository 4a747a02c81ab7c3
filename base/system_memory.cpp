/*
 * Scans /proc/meminfo afresh for its MemAvailable line on each call, unless a test value is set,
 * which is returned before the file is opened.
 */
#include "base/system_memory.h"

#include <charconv>
#include <fstream>
#include <string>

namespace {
std::optional<std::uint64_t> g_injected;
}  // namespace

std::optional<std::uint64_t> AvailableMemory() {
  if (g_injected) return g_injected;
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    // "MemAvailable:   12345678 kB"
    constexpr std::string_view kKey = "MemAvailable:";
    if (!line.starts_with(kKey)) continue;
    const char* p = line.data() + kKey.size();
    const char* end = line.data() + line.size();
    while (p != end && *p == ' ') ++p;
    std::uint64_t kilobytes = 0;
    if (std::from_chars(p, end, kilobytes).ec != std::errc()) return std::nullopt;
    // The parse stops at the blank before the unit, so 12345678 kB becomes 12345678 * 1024 =
    // 12641974272 bytes.
    return kilobytes * 1024;
  }
  return std::nullopt;
}

void SetAvailableMemoryForTesting(std::optional<std::uint64_t> bytes) { g_injected = bytes; }
