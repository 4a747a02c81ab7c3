#pragma once
// Splitting the rows of a large grid over the processor's cores.
//
// ForEachRowBand(rows, workPerRow, minWorkPerThread, body) calls
// body(first, end) for contiguous bands of rows that together cover
// [0, rows) exactly once, and returns when every band is done. Grids with
// less work than minWorkPerThread for a second thread run on the calling
// thread alone, as one band. Larger ones are cut into several bands per
// thread, which the calling thread and its helpers take in turn as they come
// free: on a busy machine a helper that starts late leaves its share to the
// others instead of holding everyone up.
//
// `body` must not throw, and must not depend on which thread runs a band or
// in which order. When a thread cannot be started, the others do its share:
// nothing escapes into a window handler, and the result is the same, only
// later.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace parallel_detail {

inline std::size_t Cores() {
  static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return cores;
}

// Tests set this to see the calling thread take over when no thread starts.
inline std::atomic<bool> refuseThreads{false};

// How many bands each thread's share is cut into.
inline constexpr std::size_t kBandsPerThread = 8;

template <class Work>
std::jthread Start(Work& work) {
  if (refuseThreads.load(std::memory_order_relaxed)) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  }
  return std::jthread([&work] { work(); });
}

}  // namespace parallel_detail

template <class Body>
void ForEachRowBand(std::size_t rows, std::size_t workPerRow, std::size_t minWorkPerThread, Body body) {
  if (rows == 0) return;
  const std::size_t work = rows * std::max<std::size_t>(workPerRow, 1);
  const std::size_t byWork = work / std::max<std::size_t>(minWorkPerThread, 1);
  const std::size_t threads = std::clamp<std::size_t>(std::min(byWork, rows), 1, parallel_detail::Cores());
  if (threads == 1) {
    body(std::size_t{0}, rows);
    return;
  }
  const std::size_t bands = std::min(rows, threads * parallel_detail::kBandsPerThread);
  const std::size_t share = (rows + bands - 1) / bands;
  std::atomic<std::size_t> next{0};
  auto takeBands = [&] {
    for (;;) {
      const std::size_t first = next.fetch_add(share, std::memory_order_relaxed);
      if (first >= rows) return;
      body(first, std::min(rows, first + share));
    }
  };
  std::vector<std::jthread> helpers;
  try {
    helpers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) helpers.push_back(parallel_detail::Start(takeBands));
  } catch (...) {
    // No more threads to be had: the bands wait for those that started.
  }
  takeBands();
  // The helpers join as they go out of scope.
}
