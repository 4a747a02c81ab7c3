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
// The helpers are the workers of one pool that lives as long as the process:
// they are started the first time a loop wants them, and between loops they
// wait, first briefly awake and then asleep, so that the several loops of one
// frame pay for no thread's start and seldom for a wake-up. Loops from
// several threads at once (the paint, and long work beside it), and loops
// inside a band, share the pool: each caller does whatever bands no worker
// came to take, so a loop never waits for a free worker.
//
// `body` must not depend on which thread runs a band or in which order. When
// it throws, no further band starts, the bands already running finish, and
// the first exception is thrown again on the calling thread once every helper
// has left the loop: a failed allocation in a band reaches the caller's
// handler like one on the calling thread, never std::terminate. When a thread
// cannot be started, the others do its share: the result is the same, only
// later.
//
// Work that can be cancelled (base/work_progress.h) is looked at before each
// band: once it is cancelled no band starts and WorkCancelled is thrown on
// the calling thread. The helpers report to the calling thread's work.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>

#include "base/work_progress.h"

// The number of threads a parallel loop uses at most: the processors this
// process may run on (its affinity mask, as `taskset` or a container's CPU
// set leave it), at least 1. Read once, the first time it is asked.
std::size_t WorkerCount();

namespace parallel_detail {

// Tests set this (through ScopedThreadRefusal) to see the calling thread take
// over when no helper joins.
inline std::atomic<bool> refuseThreads{false};

// How many bands each thread's share is cut into.
inline constexpr std::size_t kBandsPerThread = 8;

// Calls run(context) on the calling thread and on up to `helpers` workers of
// the pool that are free to join, each of those under a WorkScope of
// `progress`; returns once every worker that joined has returned. `run` must
// not throw, and must finish the whole loop when the caller alone runs it.
void RunShared(void (*run)(void*), void* context, std::size_t helpers, WorkProgress* progress);

// The first exception any band throws, kept for the calling thread.
class FirstFailure {
 public:
  void Keep(std::exception_ptr failure) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!failure_) failure_ = std::move(failure);
    failed_.store(true, std::memory_order_relaxed);
  }
  bool Failed() const { return failed_.load(std::memory_order_relaxed); }
  void Rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  std::mutex lock_;
  std::exception_ptr failure_;
  std::atomic<bool> failed_{false};
};

}  // namespace parallel_detail

// While one of these lives, no helper joins a loop (for tests).
class ScopedThreadRefusal {
 public:
  ScopedThreadRefusal() { parallel_detail::refuseThreads = true; }
  ~ScopedThreadRefusal() { parallel_detail::refuseThreads = false; }
  ScopedThreadRefusal(const ScopedThreadRefusal&) = delete;
  ScopedThreadRefusal& operator=(const ScopedThreadRefusal&) = delete;
};

template <class Body>
void ForEachRowBand(std::size_t rows, std::size_t workPerRow, std::size_t minWorkPerThread, Body body) {
  if (rows == 0) return;
  CheckCancelled();
  const std::size_t work = rows * std::max<std::size_t>(workPerRow, 1);
  const std::size_t byWork = work / std::max<std::size_t>(minWorkPerThread, 1);
  const std::size_t threads = std::clamp<std::size_t>(std::min(byWork, rows), 1, WorkerCount());
  if (threads == 1) {
    body(std::size_t{0}, rows);
    return;
  }
  const std::size_t bands = std::min(rows, threads * parallel_detail::kBandsPerThread);
  const std::size_t share = (rows + bands - 1) / bands;
  std::atomic<std::size_t> next{0};
  parallel_detail::FirstFailure failure;
  WorkProgress* progress = CurrentWork();
  auto takeBands = [&] {
    while (!failure.Failed()) {
      const std::size_t first = next.fetch_add(share, std::memory_order_relaxed);
      if (first >= rows) return;
      try {
        if (progress != nullptr && progress->Cancelled()) throw WorkCancelled();
        body(first, std::min(rows, first + share));
      } catch (...) {
        failure.Keep(std::current_exception());
      }
    }
  };
  parallel_detail::RunShared([](void* loop) { (*static_cast<decltype(takeBands)*>(loop))(); },
                             &takeBands, threads - 1, progress);
  failure.Rethrow();
}
