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
#include <memory>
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

// Calls lead(context) on the calling thread and help(context) on up to
// `helpers` workers of the pool that are free to join, each of those under a
// WorkScope of `progress`; returns once every worker that joined has
// returned. Neither may throw, and `lead` must finish the whole loop when no
// worker joins.
void RunShared(void (*lead)(void*), void (*help)(void*), void* context, std::size_t helpers,
               WorkProgress* progress);

// The bands of a loop over `rows` rows for `threads` threads: their number
// and the rows of each but the last.
struct Bands {
  std::size_t count, share;
};
inline Bands BandsFor(std::size_t rows, std::size_t threads) {
  const std::size_t wanted = std::min(rows, threads * kBandsPerThread);
  const std::size_t share = (rows + wanted - 1) / wanted;
  return {(rows + share - 1) / share, share};
}

// The threads a loop uses (see ForEachRowBand).
inline std::size_t ThreadsFor(std::size_t rows, std::size_t workPerRow, std::size_t minWorkPerThread) {
  const std::size_t work = rows * std::max<std::size_t>(workPerRow, 1);
  const std::size_t byWork = work / std::max<std::size_t>(minWorkPerThread, 1);
  return std::clamp<std::size_t>(std::min(byWork, rows), 1, WorkerCount());
}

// Waits a moment, for work that another processor is about to finish.
void Relax();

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
  const std::size_t threads = parallel_detail::ThreadsFor(rows, workPerRow, minWorkPerThread);
  if (threads == 1) {
    body(std::size_t{0}, rows);
    return;
  }
  const std::size_t share = parallel_detail::BandsFor(rows, threads).share;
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
  auto run = [](void* loop) { (*static_cast<decltype(takeBands)*>(loop))(); };
  parallel_detail::RunShared(run, run, &takeBands, threads - 1, progress);
  failure.Rethrow();
}

// ForEachRowBand, and after it on the calling thread `then(first, end)` for
// each band, in the order of the rows, as soon as the band's body has
// finished: work that must see the rows in order (a running sum) follows the
// bands as the others finish them, while they are still in the caches. The
// calling thread takes a band of its own only while the next band in order
// is not done. When anything throws, no body or `then` starts after it.
template <class Body, class Then>
void ForEachRowBandInOrder(std::size_t rows, std::size_t workPerRow, std::size_t minWorkPerThread, Body body,
                           Then then) {
  if (rows == 0) return;
  CheckCancelled();
  const std::size_t threads = parallel_detail::ThreadsFor(rows, workPerRow, minWorkPerThread);
  if (threads == 1) {
    body(std::size_t{0}, rows);
    then(std::size_t{0}, rows);
    return;
  }
  const parallel_detail::Bands bands = parallel_detail::BandsFor(rows, threads);
  const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[bands.count]());
  std::atomic<std::size_t> next{0};
  parallel_detail::FirstFailure failure;
  WorkProgress* progress = CurrentWork();
  // Runs the next band's body, if any is left.
  auto takeBand = [&] {
    const std::size_t band = next.fetch_add(1, std::memory_order_relaxed);
    if (band >= bands.count) return false;
    try {
      if (progress != nullptr && progress->Cancelled()) throw WorkCancelled();
      const std::size_t first = band * bands.share;
      body(first, std::min(rows, first + bands.share));
      done[band].store(true, std::memory_order_release);
    } catch (...) {
      failure.Keep(std::current_exception());
    }
    return true;
  };
  auto lead = [&] {
    std::size_t followed = 0;
    while (followed < bands.count && !failure.Failed()) {
      if (done[followed].load(std::memory_order_acquire)) {
        try {
          const std::size_t first = followed * bands.share;
          then(first, std::min(rows, first + bands.share));
        } catch (...) {
          failure.Keep(std::current_exception());
        }
        ++followed;
      } else if (!takeBand()) {
        parallel_detail::Relax();  // the next band is a helper's, not done yet
      }
    }
  };
  auto help = [&] {
    while (!failure.Failed() && takeBand()) {
    }
  };
  using Lead = decltype(lead);
  using Help = decltype(help);
  struct Both {
    Lead& leading;
    Help& helping;
  } both{lead, help};
  parallel_detail::RunShared([](void* b) { static_cast<Both*>(b)->leading(); },
                             [](void* b) { static_cast<Both*>(b)->helping(); }, &both, threads - 1, progress);
  failure.Rethrow();
}
