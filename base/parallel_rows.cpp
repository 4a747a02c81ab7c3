#include "base/parallel_rows.h"

#include <sched.h>

namespace {

std::size_t CountWorkers() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<std::size_t>(count);
  }
  // No mask to be had (a system with more processors than the set holds):
  // what the standard library sees.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

std::size_t WorkerCount() {
  static const std::size_t workers = CountWorkers();
  return workers;
}
