#include "base/parallel_rows.h"

#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// How long a worker stays awake after its last loop before it sleeps. The
// loops of one frame (evaluation, projection, drawing) follow each other
// within a few milliseconds; a worker that slept in between would have to be
// woken, which on a virtual machine can take longer than its share of a loop.
constexpr auto kAwakeFor = std::chrono::microseconds(2000);

// One parallel loop offered to the workers. Guarded by the pool's lock.
struct Job {
  void (*run)(void*) = nullptr;  // what a worker calls
  void* context = nullptr;
  WorkProgress* progress = nullptr;
  std::size_t places = 0;   // workers that may still join
  std::size_t running = 0;  // workers inside run
  std::condition_variable left;
};

class Pool {
 public:
  // The process's one pool, started with `workers` threads the first time.
  // It is never destroyed: a loop may still run on some thread while the
  // process exits, and workers asleep in a pool that no longer exists would
  // be worse than workers that the exit ends.
  static Pool& Get(std::size_t workers) {
    static Pool* const pool = new Pool(workers);
    return *pool;
  }

  void Run(void (*lead)(void*), void (*help)(void*), void* context, std::size_t helpers,
           WorkProgress* progress) {
    Job job;
    job.run = help;
    job.context = context;
    job.progress = progress;
    std::unique_lock<std::mutex> hold(lock_);
    job.places = std::min(helpers, threads_.size());
    if (job.places > 0) {
      jobs_.push_back(&job);
      posted_.fetch_add(1, std::memory_order_release);
      if (sleeping_ > 0) wake_.notify_all();
    }
    hold.unlock();
    // The job lives on this stack: whatever happens in the caller's share,
    // it is withdrawn and every worker inside it has left before it goes.
    struct Withdraw {
      Pool& pool;
      Job& job;
      ~Withdraw() {
        std::unique_lock<std::mutex> relock(pool.lock_);
        if (job.places > 0) {
          // No worker is needed any more: those that did not come never will.
          std::erase(pool.jobs_, &job);
          job.places = 0;
        }
        job.left.wait(relock, [this] { return job.running == 0; });
      }
    } withdraw{*this, job};
    lead(context);  // the caller's share, which ends with the last band
  }

 private:
  explicit Pool(std::size_t workers) {
    threads_.reserve(workers);
    for (std::size_t t = 0; t < workers; ++t) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (...) {
        break;  // no more threads to be had: the loops share those there are
      }
    }
    // They never end (see Get).
    for (std::thread& t : threads_) t.detach();
  }

  void Work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      if (!jobs_.empty()) {
        Job& job = *jobs_.front();
        if (--job.places == 0) jobs_.pop_front();
        ++job.running;
        hold.unlock();
        {
          const WorkScope scope(job.progress);
          job.run(job.context);
        }
        hold.lock();
        if (--job.running == 0) job.left.notify_all();
        continue;
      }
      const std::uint64_t seen = posted_.load(std::memory_order_acquire);
      hold.unlock();
      const bool posted = AwaitPost(seen);
      hold.lock();
      if (!posted && jobs_.empty()) {
        ++sleeping_;
        wake_.wait(hold, [this] { return !jobs_.empty(); });
        --sleeping_;
      }
    }
  }

  // Waits awake, for kAwakeFor at most, for a loop after the `seen`-th.
  bool AwaitPost(std::uint64_t seen) const {
    const auto until = std::chrono::steady_clock::now() + kAwakeFor;
    for (;;) {
      for (int i = 0; i < 64; ++i) {
        if (posted_.load(std::memory_order_acquire) != seen) return true;
        parallel_detail::Relax();
      }
      if (std::chrono::steady_clock::now() >= until) return false;
      // Others on this processor (the window system, say) go first.
      std::this_thread::yield();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Job*> jobs_;
  std::size_t sleeping_ = 0;
  std::atomic<std::uint64_t> posted_{0};
  std::vector<std::thread> threads_;
};

}  // namespace

std::size_t WorkerCount() {
  static const std::size_t workers = CountWorkers();
  return workers;
}

namespace parallel_detail {

void RunShared(void (*lead)(void*), void (*help)(void*), void* context, std::size_t helpers,
               WorkProgress* progress) {
  if (helpers == 0 || refuseThreads.load(std::memory_order_relaxed) || WorkerCount() < 2) {
    lead(context);
    return;
  }
  Pool::Get(WorkerCount() - 1).Run(lead, help, context, helpers, progress);
}

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace parallel_detail
