#pragma once
// Splitting the rows of a large grid over the processor's cores.
//
// ForEachRowBand(rows, workPerRow, minWorkPerThread, body) calls
// body(first, end) for contiguous bands of rows that together cover
// [0, rows) exactly once, and returns when every band is done. The calling
// thread takes the first band itself. Grids with less work than
// minWorkPerThread for a second thread run on the calling thread alone.
//
// `body` must not throw. When a thread cannot be started, the calling
// thread does that band too: nothing escapes into a window handler, and the
// result is the same, only later.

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

template <class Body>
std::jthread Start(Body& body, std::size_t first, std::size_t end) {
  if (refuseThreads.load(std::memory_order_relaxed)) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  }
  return std::jthread([&body, first, end] { body(first, end); });
}

}  // namespace parallel_detail

template <class Body>
void ForEachRowBand(std::size_t rows, std::size_t workPerRow, std::size_t minWorkPerThread, Body body) {
  if (rows == 0) return;
  const std::size_t work = rows * std::max<std::size_t>(workPerRow, 1);
  const std::size_t byWork = work / std::max<std::size_t>(minWorkPerThread, 1);
  const std::size_t bands = std::clamp<std::size_t>(std::min(byWork, rows), 1, parallel_detail::Cores());
  if (bands == 1) {
    body(std::size_t{0}, rows);
    return;
  }
  const std::size_t share = (rows + bands - 1) / bands;
  std::vector<std::jthread> workers;
  try {
    workers.reserve(bands - 1);
  } catch (...) {
    body(std::size_t{0}, rows);
    return;
  }
  for (std::size_t b = 1; b < bands; ++b) {
    const std::size_t first = std::min(rows, b * share);
    const std::size_t end = std::min(rows, first + share);
    if (first == end) continue;
    try {
      workers.push_back(parallel_detail::Start(body, first, end));
    } catch (...) {
      // No thread to be had: this band waits for the calling thread.
      body(first, end);
    }
  }
  body(std::size_t{0}, std::min(rows, share));
  // The workers join as they go out of scope.
}
